import { fireEvent, screen, waitFor } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import { pixelOf } from '@/features/map/viewport';
import { fakeBackend } from '@/testing/fakeBackend';
import { catalogTime, someAssets } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { MetadataEditModal } from './MetadataEditModal';
import { NO_PLACE } from './placeEdit';

const click = (text: string) => fireEvent.click(screen.getByText(text));
const field = (label: string) => screen.getByLabelText<HTMLInputElement>(label);
const type = (label: string, value: string) => fireEvent.change(field(label), { target: { value } });

function renderDialog(initialTab: 'date' | 'gps') {
  const sent: unknown[] = [];
  const record = ({ request }: { request: unknown }) => sent.push(request);
  const backend = fakeBackend({ batch_update_taken_at: record, batch_update_gps: record });
  const onClose = vi.fn();
  const onSaved = vi.fn();
  renderWithI18n(
    <MetadataEditModal items={someAssets(2)} initialTab={initialTab} onSaved={onSaved} onClose={onClose} />,
  );

  /** Answers the request that the button sent. */
  async function submit(button = 'Save') {
    onClose.mockClear();
    click(button);
    await waitFor(() => expect(onClose).toHaveBeenCalled());
    return sent.at(-1);
  }

  function refusal() {
    click('Save');
    return screen.getByRole('alert').textContent;
  }
  return { backend, sent, onClose, onSaved, submit, refusal };
}

test('a shift adds up its fields, and a quick button replaces them', async () => {
  const { submit, refusal } = renderDialog('date');
  expect(refusal()).toBe('Please enter a non-zero time shift.');

  type('Days', '-1');
  type('Minutes', '30');
  screen.getByText(/03\/15\/2024, 12:00.PM → 03\/14\/2024, 12:30.PM/);
  expect(await submit()).toMatchObject({ offset_seconds: -84_600 });

  click('+1 h');
  expect(await submit()).toEqual({
    asset_ids: [1, 2],
    mode: 'shift',
    offset_seconds: 3600,
    fixed_epoch: null,
    update_file_mtime: true,
  });
});

test("a fixed date is in the catalog's clock, from 1800 to 2100", async () => {
  const { submit, refusal } = renderDialog('date');
  click('Set fixed date');
  expect(field('New date and time').value).toBe('2024-03-15T12:00');

  for (const invalid of ['', '1799-12-31T23:59', '2101-01-01T00:00']) {
    type('New date and time', invalid);
    expect(refusal()).toBe('Invalid date.');
  }
  type('New date and time', '1965-06-15T10:30');
  screen.getByText(/03\/15\/2024, 12:00.PM → 06\/15\/1965, 10:30.AM/);
  expect(await submit()).toMatchObject({ fixed_epoch: catalogTime(1965, 6, 15, 10, 30) });

  // A saved change is no longer pending.
  click('Set fixed date');
  type('New date and time', '1999-07-05T09:03');
  expect(await submit()).toMatchObject({
    offset_seconds: null,
    fixed_epoch: catalogTime(1999, 7, 5, 9, 3),
  });
});

test('a position comes from the search or the fields, and a failure keeps the dialog open', async () => {
  const { backend, onClose, submit, refusal } = renderDialog('gps');
  fireEvent.change(screen.getByPlaceholderText(/^Search/), { target: { value: 'berl' } });
  click('Berlin, Germany');
  expect(await submit()).toEqual({ asset_ids: [1, 2], lat: 52.52, lon: 13.405, location_label: 'Berlin, Germany' });

  type('Latitude', '95');
  expect(refusal()).toBe('Please pick a place or click on the map.');
  type('Latitude', '0');
  type('Place name', ' ');
  expect(await submit()).toMatchObject({ lat: 0, location_label: null });
  expect(await submit('Remove GPS')).toMatchObject({ lat: null, lon: null, location_label: null });

  onClose.mockClear();
  backend.handlers.batch_update_gps = () => Promise.reject(new Error('disk full'));
  click('Save');
  await screen.findByText('disk full');
  expect(onClose).not.toHaveBeenCalled();
});

test('saves every tab that holds a change, the date first, and sends nothing twice after a failure', async () => {
  const { backend, sent, onClose, onSaved, submit, refusal } = renderDialog('date');
  click('+1 h');
  click('Location / GPS');
  type('Latitude', '95');
  expect(refusal()).toBe('Please pick a place or click on the map.');
  click('Date & Time');
  expect(refusal()).toBe('Please pick a place or click on the map.');
  expect(sent).toEqual([]);

  type('Latitude', '41.9');
  type('Longitude', '12.5');
  backend.handlers.batch_update_gps = () => Promise.reject(new Error('disk full'));
  click('Save');
  await screen.findByText('disk full');
  expect(sent).toEqual([expect.objectContaining({ offset_seconds: 3600 })]);
  expect(onSaved).toHaveBeenCalledTimes(1);
  expect(onClose).not.toHaveBeenCalled();

  // The shift is stored: trying again sends only the position, and the date tab no longer refuses a zero shift.
  backend.handlers.batch_update_gps = ({ request }: { request: unknown }) => sent.push(request);
  click('Date & Time');
  expect(await submit()).toMatchObject({ lat: 41.9, lon: 12.5, location_label: 'Rome, Italy' });
  expect(sent).toHaveLength(2);
  expect(onSaved).toHaveBeenCalledTimes(2);
});

test('a fixed date typed on its tab is saved with the place, but one only looked at is not', async () => {
  const { sent, submit } = renderDialog('gps');
  click('Date & Time');
  click('Set fixed date');
  click('Location / GPS');
  fireEvent.change(screen.getByPlaceholderText(/^Search/), { target: { value: 'berl' } });
  click('Berlin, Germany');
  await submit();
  expect(sent).toEqual([expect.objectContaining({ lat: 52.52 })]);

  click('Date & Time');
  type('New date and time', '1999-07-05T09:03');
  click('Location / GPS');
  await submit();
  expect(sent.slice(1)).toEqual([
    expect.objectContaining({ mode: 'set', fixed_epoch: catalogTime(1999, 7, 5, 9, 3) }),
    expect.objectContaining({ lat: 52.52 }),
  ]);
});

test('a click on the small map pins what is drawn under the pointer, however narrow the map is shown', () => {
  renderDialog('gps');
  const canvas = document.querySelector('canvas')!;
  canvas.parentElement!.getBoundingClientRect = () => new DOMRect(0, 0, 260, 230);
  const drawn = pixelOf({ ...NO_PLACE.view, width: 520, height: 230 }, { lat: 41.9, lon: 12.5 });

  function press(travel: number) {
    const release = { clientX: drawn.x / 2, clientY: drawn.y + travel };
    fireEvent.pointerDown(canvas, { ...release, clientY: drawn.y });
    fireEvent.pointerMove(canvas, release);
    fireEvent.pointerUp(canvas, release);
    return ['Latitude', 'Longitude', 'Place name'].map((label) => field(label).value);
  }

  const rome = ['41.9', '12.5', 'Rome, Italy'];
  expect(press(3)).toEqual(rome);
  expect(press(10)).toEqual(rome);
  expect(Number(press(0)[0])).toBeGreaterThan(43);
});
