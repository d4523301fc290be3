import { fireEvent, screen, within } from '@testing-library/react';
import { expect, it } from 'vitest';
import { IDLE_SCAN_PROGRESS } from '@/shell/state/progressStore';
import { deferred } from '@/testing/deferred';
import { aRoot } from '@/testing/records';
import { renderApp } from '@/testing/renderApp';

const click = (text: string) => fireEvent.click(screen.getByText(text));
const type = (placeholder: RegExp, value: string) =>
  fireEvent.change(screen.getByPlaceholderText(placeholder), { target: { value } });
const DONE = { ...IDLE_SCAN_PROGRESS, phase: 'done', scanned_files: 1200, indexed_new: 7 } as const;

async function openManager(handlers: Parameters<typeof renderApp>[1]) {
  const backend = await renderApp([], handlers);
  fireEvent.click(screen.getByTitle('Link & manage folders'));
  return backend;
}

it('links picked and typed folders once each, and reports the one that failed beside the scan', async () => {
  const backend = await openManager({
    'plugin:dialog|open': () => ['/a', '/b'],
    add_root_folders_batch: () => ({ added: [aRoot(2)], errors: ['Verzeichnis existiert nicht: /b'] }),
  });
  click('Choose folders…');
  await screen.findByText('Selected folders (2):');
  type(/^Enter a path/, ' /a ');
  click('Advanced Folder Options');
  type(/^temp/, ' tmp ,, @eaDir,');
  fireEvent.click(screen.getByRole('switch'));
  click('Read & Write');
  fireEvent.click(screen.getByRole('switch'));
  click('Link & Index 2 Folders');

  await screen.findByText('Folder “Root 2” linked — indexing…');
  expect(backend.callsOf('add_root_folders_batch')).toEqual([
    { req: { paths: ['/a', '/b'], read_only: true, xmp_mode: 'read', exclude_patterns: ['tmp', '@eaDir'] } },
  ]);
  backend.emit('scan-progress', { ...IDLE_SCAN_PROGRESS, is_scanning: true, roots_total: 2 });
  screen.getByText('1/2 · 0 checked, 0 new');
  backend.emit('scan-progress', DONE);
  screen.getByText(/complete — 1,200 files checked, 7 new/);
  screen.getByText('Directory does not exist: /b');
});

it('lets the notice of a link end with its scan, not come back when the summary is closed', async () => {
  const backend = await openManager({ add_root_folders_batch: () => ({ added: [aRoot(2)], errors: [] }) });
  type(/^Enter a path/, '/a');
  click('Link & Index');
  await screen.findByText('Folder “Root 2” linked — indexing…');
  backend.emit('scan-progress', { ...IDLE_SCAN_PROGRESS, is_scanning: true });
  backend.emit('scan-progress', DONE);

  fireEvent.click(screen.getByTitle('Hide'));
  expect(screen.queryByText('Linking complete')).toBeNull();
  expect(screen.queryByText(/linked — indexing/)).toBeNull();
});

it('says nothing of indexing when the scan of a small folder ends before its link answers', async () => {
  const answer = deferred<{ added: ReturnType<typeof aRoot>[]; errors: string[] }>();
  const backend = await openManager({ add_root_folders_batch: () => answer.promise });
  type(/^Enter a path/, '/a');
  click('Link & Index');
  backend.emit('scan-progress', { ...IDLE_SCAN_PROGRESS, is_scanning: true });
  backend.emit('scan-progress', DONE);
  answer.resolve({ added: [aRoot(2)], errors: [] });

  await screen.findByText('Linking complete');
  fireEvent.click(screen.getByTitle('Hide'));
  await Promise.resolve();
  expect(screen.queryByText(/linked — indexing/)).toBeNull();
});

it('sums up a scan that ends before the command answers, but not an earlier one', async () => {
  const answer = deferred<null>();
  const backend = await openManager({ get_scan_progress: () => DONE, trigger_scan: () => answer.promise });
  fireEvent.click(screen.getAllByTitle('Rescan all online folders').at(-1)!);
  expect(screen.queryByText('Linking complete')).toBeNull();
  backend.emit('scan-progress', DONE);
  screen.getByText('Linking complete');
});

it('stops writing sidecars when it locks a root, and shows a refusal', async () => {
  const backend = await openManager({
    list_root_folders: () => [aRoot(1, { xmp_mode: 'read_write' })],
    update_root_folder: () => Promise.reject('Root nicht gefunden'),
  });
  fireEvent.click(screen.getByTitle('Strict Read-Only Mode'));
  await screen.findByText('Root folder not found');
  expect(backend.callsOf('update_root_folder')).toEqual([{ req: { id: 1, read_only: true, xmp_mode: 'read' } }]);
});

it('unlinks a root only when the user confirms, in a box that names it and says what is lost', async () => {
  const backend = await openManager({
    list_root_folders: () => [aRoot(1, { display_name: 'Holidays', abs_path: '/photos/Holidays' })],
    remove_root_folder: () => null,
  });
  const askToUnlink = () => {
    fireEvent.click(screen.getByTitle('Remove from catalog (original files stay untouched)'));
    return screen.getByRole('dialog', { name: 'Remove “Holidays” from the catalog?' });
  };

  const box = askToUnlink();
  within(box).getByText('/photos/Holidays');
  within(box).getByText(/ratings, tags, album entries, the names of the people in them and their archive marks/);
  within(box).getByText('The files themselves stay untouched in the folder.');
  // Cancel is the default: Enter on the focused button keeps the root.
  expect(document.activeElement).toBe(within(box).getByText('Cancel'));
  fireEvent.click(document.activeElement!);
  expect(screen.queryByText(/from the catalog\?$/)).toBeNull();
  askToUnlink();
  fireEvent.keyDown(window, { key: 'Escape' });
  expect(screen.queryByText(/from the catalog\?$/)).toBeNull();
  expect(backend.callsOf('remove_root_folder')).toEqual([]);

  fireEvent.click(within(askToUnlink()).getByText('Remove from catalog'));
  await screen.findByText('Removed “Holidays” from catalog (original files stay untouched).');
  expect(backend.callsOf('remove_root_folder')).toEqual([{ id: 1 }]);
  expect(screen.queryByText(/from the catalog\?$/)).toBeNull();
});
