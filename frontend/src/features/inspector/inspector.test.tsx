import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { userEvent } from '@testing-library/user-event';
import { expect, test, vi } from 'vitest';
import type { Asset, Tag } from '@/client/records';
import { deferred } from '@/testing/deferred';
import { aDetail, aFace, anAlbum, anAsset, aPerson, someAssets } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { renderApp, tileOf } from '@/testing/renderApp';
import { cameraText } from './detailTexts';
import { FileSection } from './fileSections';
import type { BlockProps } from './inspectorProps';

const user = userEvent.setup({ delay: null });
const done = () => null;
const aTag = (id: number, full_path: string): Tag => ({ id, name: '', parent_id: null, full_path, asset_count: 0 });
const panel = () => within(screen.getByRole('complementary', { name: 'Details' }));

async function inspect(asset: Asset) {
  await user.click(tileOf(asset.id));
  await panel().findByText(asset.file_name, { selector: 'h3' });
}

/** Opens the page with the inspector on the first asset. */
async function renderInspector(assets: Asset[], handlers: Parameters<typeof renderApp>[1] = {}) {
  const backend = await renderApp(assets, {
    get_asset_detail: ({ assetId }: { assetId: number }) => aDetail(assets.find(({ id }) => id === assetId)!),
    get_tags_for_asset: () => [],
    ...handlers,
  });
  await user.keyboard('i');
  panel().getByText('No item selected');
  await inspect(assets[0]!);
  return backend;
}

test.each([
  ['3 stars', 'set_asset_rating', 'rating', [3, 0]],
  ['Color Label: Green', 'set_asset_color_label', 'colorLabel', ['green', null]],
  ['Reject (Key X)', 'set_asset_pick_flag', 'pickFlag', ['reject', null]],
])('"%s" sets the mark, and clears it the second time', async (title, command, key, values) => {
  const backend = await renderInspector(someAssets(1), { [command]: done });
  for (const pressed of ['true', 'false']) {
    await user.click(panel().getByTitle(title));
    await waitFor(() => expect(panel().getByTitle(title).getAttribute('aria-pressed')).toBe(pressed));
  }
  expect(backend.callsOf(command)).toEqual(values.map((value) => ({ assetId: 1, [key]: value })));
});

test('tags are added and removed, and answers for the former asset are dropped', async () => {
  const assets = someAssets(2);
  const [slowTags, slowAdd] = [deferred<Tag[]>(), deferred<Tag>()];
  const backend = await renderInspector(assets, {
    get_tags_for_asset: () => slowTags.promise,
    add_tag_to_assets: () => slowAdd.promise,
    remove_tag_from_assets: done,
  });
  await user.type(panel().getByPlaceholderText('Add tag…'), ' Rom {Enter}');
  backend.handlers.get_tags_for_asset = () => [aTag(2, 'Second')];
  await inspect(assets[1]!);
  await panel().findByText('Second');
  await act(async () => {
    slowTags.resolve([aTag(1, 'First')]);
    slowAdd.reject(new Error('too late'));
  });

  backend.handlers.add_tag_to_assets = done;
  backend.handlers.get_tags_for_asset = () => [aTag(2, 'Second'), aTag(3, 'Rom')];
  expect(panel().queryByText(/First|too late/)).toBeNull();
  await user.click(panel().getByTitle('Add tag…'));
  await user.click(await panel().findByTitle('× Rom'));

  await waitFor(() => expect(panel().queryByText('Rom')).toBeNull());
  expect(backend.callsOf('add_tag_to_assets').at(-1)).toEqual({ assetIds: [2], fullPath: 'Rom' });
  expect(backend.callsOf('remove_tag_from_assets')).toEqual([{ assetIds: [2], tagId: 3 }]);
});

test('renaming sends only a new name, and stays open when it fails', async () => {
  const backend = await renderInspector(someAssets(1), { rename_asset: () => Promise.reject(new Error('taken')) });
  for (const keys of [' {Enter}', 'x{Escape}', 'x{Enter}']) {
    await user.click(panel().getByTitle(/^Rename file/));
    await user.keyboard(keys);
  }
  await panel().findByText('taken');
  expect(backend.callsOf('rename_asset')).toHaveLength(1);

  backend.handlers.rename_asset = done;
  await user.click(panel().getByText('OK'));
  await panel().findByText('File (incl. sidecars) renamed.');
  expect(panel().queryByText('OK')).toBeNull();
});

test('only manual albums are offered, as options while the list has the focus, and the feedback ends with its asset', async () => {
  const members = someAssets(2, 1, { stack_id: 5 });
  const backend = await renderInspector(members, {
    list_albums: () => [anAlbum(1, { is_folder: true }), anAlbum(2, { is_smart: true }), anAlbum(3)],
    add_assets_to_album: () => 1,
    get_stack_members: () => members,
  });
  const list = panel().getByLabelText<HTMLSelectElement>('Add to album');
  expect(list.textContent).toBe('Choose album…');
  await user.click(list);
  expect(list.textContent).toBe('Choose album…Album 3');
  await user.selectOptions(list, 'Album 3');
  await panel().findByText('Added to album.');
  expect([list.value, backend.callsOf('add_assets_to_album')]).toEqual(['', [{ albumId: 3, assetIds: [1] }]]);

  await user.click(await panel().findByText('2.jpg'));
  await panel().findByText('2.jpg', { selector: 'h3' });
  expect(panel().queryByText('Added to album.')).toBeNull();
  expect(panel().getByLabelText('Add to album').textContent).toBe('Choose album…');
});

test('an offline or read-only file cannot be changed', async () => {
  const assets = [anAsset(1, { is_online: false, media_type: 'video' }), anAsset(2, { read_only: true })];
  const disabled = () =>
    [...document.querySelectorAll('aside[aria-label=Details] :disabled')].map((button) => button.textContent);
  await renderInspector(assets);
  await user.click(panel().getByText('More Actions'));
  expect(disabled()).toEqual(['Export', 'Folder', 'Open', 'Archive / convert video…', 'Delete file physically…']);
  expect(panel().queryByTitle(/^Rename file/)).toBeNull();

  await inspect(assets[1]!);
  expect(disabled()).toEqual(['Delete locked (Read-Only)']);
  expect(panel().queryByTitle(/^Rename file/)).toBeNull();
});

test('a photo with many faces builds only the rows in view, and each face is reached by scrolling', async () => {
  // jsdom lays out nothing: the scroller and each row are given a height.
  vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(400);
  vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(36);
  const faces = Array.from({ length: 201 }, (_, index) => aFace(index + 1, aPerson(index + 1, `Person ${index + 1}`)));
  await renderInspector(someAssets(1), { get_asset_faces_state: () => ({ faces_indexed: true, faces }) });
  const scroller = (await panel().findByText('Person 1')).closest<HTMLElement>('.overflow-y-auto')!;
  expect(panel().queryByText('Person 201')).toBeNull();

  scroller.scrollTop = 201 * 36;
  fireEvent.scroll(scroller);
  await panel().findByText('Person 201');
  expect(panel().queryByText('Person 1')).toBeNull();
  const row = within(panel().getByText('Person 201').closest<HTMLElement>('[data-index]')!);
  await user.click(row.getByRole('button', { name: 'Edit' }));
  row.getByRole('textbox');
  panel().getByRole('button', { name: 'Detect again' });
});

test.each([
  ['CANON ', 'Canon EOS R5', 'Canon EOS R5'],
  ['Sony', ' ILCE-7M3', 'Sony ILCE-7M3'],
  ['Sony', null, 'Sony'],
  [null, 'X100', 'X100'],
])('the camera %s, %s reads %s', (camera_make, camera_model, text) => {
  expect(cameraText({ camera_make, camera_model })).toBe(text);
});

test.each([
  ['de', 'exif', 'EXIF-Aufnahmedatum', 'Online', 'Schreibgeschützt'],
  ['fr', 'filesystem', 'Horodatage du fichier', 'En ligne', 'Lecture seule'],
  ['es', 'manual', 'Fijada a mano', 'En línea', 'Solo lectura'],
  ['en', 'container', 'Video container', 'Online', 'Read-Only'],
  ['it', 'from-elsewhere', 'from-elsewhere', 'Online', 'Sola lettura'],
])('in %s the date source %s reads "%s", beside "%s" and "%s"', async (language, date_source, text, online, locked) => {
  const asset = anAsset(1, { read_only: true });
  const props = { detail: { ...aDetail(asset), date_source }, asset } as BlockProps;
  renderWithI18n(<FileSection {...props} />, language);
  await user.click(screen.getByRole('button'));
  for (const shown of [text, online, locked]) screen.getByText(shown);
});
