import { screen, waitFor } from '@testing-library/react';
import { userEvent } from '@testing-library/user-event';
import { expect, test, vi } from 'vitest';
import type { CreateAlbumRequest } from '@/client/requests';
import { fakeBackend } from '@/testing/fakeBackend';
import { anAlbum, aRoot } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { renderApp } from '@/testing/renderApp';
import { AlbumDialog } from './AlbumDialog';

const user = userEvent.setup({ delay: null });
const refuse = () => Promise.reject(new Error('disk full'));

async function click(...texts: string[]) {
  for (const text of texts) await user.click(screen.queryByTitle(text) ?? screen.getAllByText(text)[0]!);
}

const type = (label: string, text: string) => user.type(screen.getByLabelText(label), text);
const chips = () => screen.queryAllByTitle(/^× /).map((cross) => cross.title.slice(2));

function renderAlbumDialog() {
  const backend = fakeBackend({
    list_persons: () => [
      { id: 1, name: 'Anna', face_count: 3 },
      { id: 2, name: 'Hanna', face_count: 1 },
      { id: 3, name: 'Annika', face_count: 0 },
      { id: 4, name: ' ', face_count: 9 },
    ],
    create_album: () => anAlbum(7),
    rename_album: () => anAlbum(7),
    move_album: () => anAlbum(7),
    add_assets_to_album: refuse,
  });
  const callbacks = { onCreated: vi.fn(), onClose: vi.fn() };
  const tags = [{ id: 1, name: 'Rom', parent_id: null, full_path: 'Reisen > Rom', asset_count: 1 }];
  const albums = [anAlbum(1, { is_folder: true }), anAlbum(2, { is_folder: true, parent_id: 1 }), anAlbum(3)];
  renderWithI18n(
    <AlbumDialog tags={tags} roots={[aRoot(4)]} albums={albums} preselectedAssetIds={[5, 6]} {...callbacks} />,
  );

  async function createdRules() {
    await type('Album Name', 'x{Enter}');
    await waitFor(() => expect(callbacks.onCreated).toHaveBeenCalled());
    expect(backend.callsOf('add_assets_to_album')).toEqual([]);
    const [{ req }] = backend.callsOf('create_album') as [{ req: CreateAlbumRequest }];
    return Object.fromEntries(Object.entries(req.smart_rules!).filter(([, value]) => value !== null));
  }
  return { backend, createdRules, ...callbacks };
}

test('a retry after a failed add fills the album that exists already', async () => {
  const { backend, onCreated } = renderAlbumDialog();
  await type('Album Name', ' {Enter}');
  screen.getByText('Please enter an album name.');

  await user.selectOptions(screen.getByLabelText('Place in folder'), 'Album 1 › Album 2');
  await type('Album Name', 'Rom{Enter}');
  await screen.findByText('disk full');
  backend.handlers.add_assets_to_album = () => 2;
  await type('Album Name', 'a{Enter}');

  await waitFor(() => expect(onCreated).toHaveBeenCalledWith(anAlbum(7)));
  expect(backend.callsOf('create_album')).toEqual([
    { req: { name: 'Rom', parent_id: 2, is_folder: false, is_smart: false, smart_rules: null } },
  ]);
  expect(backend.callsOf('rename_album')).toEqual([{ albumId: 7, name: 'Roma' }]);
  expect(backend.callsOf('add_assets_to_album').at(-1)).toEqual({ albumId: 7, assetIds: [5, 6] });
});

test('every rule gets its chip and its field in the request', async () => {
  const { createdRules } = renderAlbumDialog();
  await click('Smart Album', 'Photos only', '≥ 3', 'Favorites only', 'Crops only', 'With GPS location');
  await click('Labels & Status', 'Blue', 'Unflagged', 'Archive only', 'Source & People');
  await user.selectOptions(screen.getByLabelText('Folder'), 'Root 4');
  await user.selectOptions(screen.getByLabelText('Keyword / Tag'), 'Reisen > Rom');
  await user.type(screen.getByPlaceholderText(/^All selected people/), 'han{Enter}');
  await click('Date & Technical', 'Square');
  await type('Year to', '2008');
  await type('File format', ' jpg');
  await type('Filename / path contains', 'a ');
  await type('Camera contains', 'b');
  await type('Lens contains', 'c');

  screen.getByText('17 active filters');
  expect(chips().join(' | ')).toBe(
    'Photos only | ≥ 3 ★ | Favorites only | Crops only | With GPS location | Color Label: Blue | Unflagged | ' +
      'Archive only | Folder: Root 4 | Keyword / Tag: Reisen > Rom | Hanna | …–2008 | Square | JPG | b | c | „a“',
  );
  await click('× Favorites only');
  expect(await createdRules()).toEqual({
    media_type: 'image',
    min_rating: 3,
    crops_only: true,
    has_gps: true,
    color_label: 'blue',
    pick_flag: 'unflagged',
    archived_mode: 'only',
    root_id: 4,
    tag_full_path: 'Reisen > Rom',
    person_ids: [2],
    year_to: 2008,
    orientation: 'square',
    format_tag: 'JPG',
    search: 'a',
    camera_contains: 'b',
    lens_contains: 'c',
  });
});

test('the people picker offers named persons with faces, and a video type clears the rules for photos', async () => {
  const { createdRules, onClose } = renderAlbumDialog();
  await click('Smart Album', 'Crops only', 'Source & People');
  await user.click(screen.getByPlaceholderText(/^All selected people/));
  expect(screen.getByRole('listbox').textContent).toBe('Anna3Hanna1');

  await click('Hanna');
  await user.keyboard('{Enter}{Backspace}{Escape}');
  expect(chips()).toEqual(['Hanna', 'Crops only', 'Hanna']);
  expect([screen.queryByRole('listbox'), onClose.mock.calls]).toEqual([null, []]);

  await click('Media & Quality', 'All Videos', 'All Media');
  expect(await createdRules()).toEqual({});
});

test('the archive-folder dialog stays open until its folder is made', async () => {
  const backend = await renderApp([], { create_archive_folder: refuse });
  await click('New archive folder');
  await type('Folder Name', ' 2020 {Enter}');
  expect(screen.getByRole('dialog').contains(await screen.findByText('disk full'))).toBe(true);

  backend.handlers.create_archive_folder = () => ({});
  await click('Create Folder');
  await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  expect(backend.callsOf('create_archive_folder').at(-1)).toEqual({ name: '2020', parentId: null });
});
