import { fireEvent, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { expect, it, vi } from 'vitest';
import type { Asset } from '@/client/records';
import { toAssetUrl } from '@/client/urls';
import { anAsset, someAssets } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { CompareModal } from './CompareModal';

function open(items: Asset[]) {
  const host = {
    onClose: vi.fn(),
    onSetRating: vi.fn(),
    onToggleFavorite: vi.fn(),
    onSetPickFlag: vi.fn(),
    onRequestDelete: vi.fn(),
  };
  renderWithI18n(<CompareModal items={items} {...host} />);
  return host;
}

const pictures = () => screen.getAllByRole<HTMLImageElement>('img');
/** Each panel as "x y zoom". */
const views = () => pictures().map((picture) => picture.style.transform.match(/-?[\d.]+/g)!.join(' '));
const wheel = (deltaY: number) => fireEvent.wheel(pictures()[0]!, { deltaY });

function drag(panel: number, by: number) {
  const picture = pictures()[panel]!;
  fireEvent.mouseDown(picture, { clientX: 100, clientY: 100 });
  fireEvent.mouseMove(picture, { clientX: 100 + by, clientY: 100 - by });
  fireEvent.mouseUp(picture);
  fireEvent.mouseMove(picture);
}

it('zooms all panels together, and pans them together or alone', async () => {
  open(someAssets(2));
  drag(0, 5);
  wheel(-1);
  wheel(-1);
  expect(views()).toEqual(['0 0 1.322', '0 0 1.322']);

  drag(0, 10);
  await userEvent.click(screen.getByRole('switch'));
  drag(1, 5);
  expect(views()).toEqual(['10 -10 1.322', '15 -15 1.322']);
  await userEvent.click(screen.getByRole('switch'));
  expect(views()).toEqual(['10 -10 1.322', '10 -10 1.322']);

  wheel(1);
  wheel(1);
  expect(views()[0]).toBe('0 0 1');
  await userEvent.keyboard('+=-{Control>}0{/Control}');
  expect(views()[0]).toBe('0 0 1.25');
  await userEvent.keyboard('0');
  expect(views()[0]).toBe('0 0 1');
});

it('shows four photos, by their thumbnails where it must, and passes verdicts on', async () => {
  const items = [
    anAsset(1, { pick_flag: 'pick' }),
    anAsset(2, { format_tag: 'HEIC' }),
    anAsset(3, { is_online: false }),
  ];
  const host = open([...items, ...someAssets(2, 4)]);
  screen.getByText('Compare View (4 photos)');
  expect(pictures().map((picture) => picture.getAttribute('src'))).toEqual(
    ['/photos/1.jpg', '/cache/2.jpg', '/cache/3.jpg', '/photos/4.jpg'].map(toAssetUrl),
  );
  expect(screen.getAllByTitle('Delete photo')).toHaveLength(3);

  const first = within(screen.getByRole('region', { name: '1.jpg' }));
  await userEvent.click(first.getByText('Pick'));
  await userEvent.click(first.getByTitle('Reject'));
  expect(host.onSetPickFlag.mock.calls).toEqual([
    [1, null],
    [1, 'reject'],
  ]);
  await userEvent.keyboard('{Escape}');
  expect(host.onClose).toHaveBeenCalled();
});
