import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { userEvent } from '@testing-library/user-event';
import { beforeEach, expect, test, vi } from 'vitest';
import { commandClient } from '@/client/commandClient';
import { FACE_MODEL_ID, type AiModelInfo, type AiStatus, type Person } from '@/client/records';
import { IDLE_AI_JOB } from '@/shell/state/progressStore';
import { fakeBackend } from '@/testing/fakeBackend';
import { aPerson } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { columnsFor } from './columns';
import { PeopleView } from './PeopleView';

const user = userEvent.setup({ delay: null });
const card = (name: string) => within(screen.getByRole('article', { name }));

// The virtualiser renders nothing into an area without a height.
beforeEach(() => void vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(700));

function renderView(persons: Person[], faceModel: Partial<AiModelInfo> = { installed: true }) {
  const models = [{ id: FACE_MODEL_ID, ...faceModel }];
  const aiStatus = {
    hardware_provider: 'DirectML (GPU) → CPU Fallback',
    models,
    faces_indexed_assets: 0,
    total_faces: 0,
    total_persons: 0,
  } as AiStatus;
  const props = { aiStatus, aiJob: IDLE_AI_JOB, onFilterByPersons: vi.fn(), onRefresh: vi.fn() };
  const { rerender } = renderWithI18n(<PeopleView persons={persons} {...props} />);
  return { ...props, showPersons: (others: Person[]) => rerender(<PeopleView persons={others} {...props} />) };
}

test('of many persons only the first rows are rendered', () => {
  expect([639, 640, 768, 1279, 1280].map(columnsFor)).toEqual([2, 3, 4, 5, 6]);
  renderView(Array.from({ length: 10_000 }, (_, id) => aPerson(id, null)));
  expect(screen.getAllByRole('article')).toHaveLength(6 * 5);
  expect(screen.queryByText('Match unnamed')).toBeNull();
});

test('a card whose name is being edited stays while the grid scrolls away', async () => {
  renderView(Array.from({ length: 500 }, (_, id) => aPerson(id, null)));
  await user.click(card('Unnamed #1').getByTitle('Rename person'));
  const field = screen.getByRole('textbox');

  fireEvent.scroll(field.closest('.overflow-y-auto')!, { target: { scrollTop: 5000 } });
  await screen.findByText('Unnamed #100');
  expect(screen.queryByText('Unnamed #5')).toBeNull();
  expect(document.activeElement).toBe(field);
});

test('the selection keeps its order, and loses a person who is no more', async () => {
  const persons = [aPerson(2, null), aPerson(3, 'Gone'), aPerson(5, 'Family')];
  const { onFilterByPersons, showPersons } = renderView(persons);
  for (const name of ['Family', 'Gone', 'Unnamed #2']) await user.click(card(name).getByRole('checkbox'));
  showPersons(persons.filter(({ id }) => id !== 3));

  await user.click(screen.getByText('Show photos together'));
  expect(onFilterByPersons.mock.calls).toEqual([[[5, 2]]]);
});

test('a refused merge shows why and stays open, until the source is clicked', async () => {
  fakeBackend({ merge_persons: () => Promise.reject(new Error('no such person')) });
  const { onFilterByPersons } = renderView([aPerson(1, 'Anna'), aPerson(17, null)]);
  await user.click(card('Unnamed #17').getByTitle('Merge with another person'));
  await user.click(screen.getByText('Anna'));
  await screen.findByText('no such person');
  screen.getByText('Click the target person to merge “Unnamed #17” into.');

  await user.click(screen.getByText('Unnamed #17'));
  expect(screen.queryByText(/Click the target/)).toBeNull();
  expect(onFilterByPersons).not.toHaveBeenCalled();
});

test('an import from a folder without models says so and reloads nothing', async () => {
  fakeBackend({ import_ai_models_from_dir: () => 0 });
  vi.spyOn(commandClient, 'pickDirectory').mockResolvedValue('/empty');
  const { onRefresh } = renderView([], { installed: false });
  await user.click(screen.getByText('Import models locally…'));

  await screen.findByText('No matching ONNX model files found in the selected folder.');
  expect(onRefresh).not.toHaveBeenCalled();
});

test('a download that failed says why beside its button, until the models are there', () => {
  const error = 'Download fehlgeschlagen (yunet_det.onnx): Keine Verbindung: Der Server wurde nicht gefunden.';
  const failed = { installed: false, downloading: false, error };
  renderView([], failed);
  expect(screen.getByRole('alert').textContent).toBe(
    'Download failed (yunet_det.onnx): No connection: the server was not found.',
  );
  screen.getByText('Processor (CPU)');

  // Imported from a folder since: the reason of the old attempt stays in the status, but no longer matters.
  cleanup();
  renderView([], { ...failed, installed: true });
  expect(screen.queryByRole('alert')).toBeNull();
});
