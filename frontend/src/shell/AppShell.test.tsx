import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { AssetQuery, UpdateRootRequest } from '@/client/requests';
import { aDetail, anAlbum, anAsset, aRoot, someAssets } from '@/testing/records';
import { renderApp, tileOf } from '@/testing/renderApp';
import { IDLE_SCAN_PROGRESS } from './state/progressStore';
import { DEFAULT_SETTINGS } from './state/useSettings';

type Backend = Awaited<ReturnType<typeof renderApp>>;

const click = (text: string) => fireEvent.click(screen.getByText(text));
const lastQuery = (backend: Backend) => (backend.callsOf('query_assets').at(-1) as { query: AssetQuery }).query;
const checkedIds = () =>
  [...document.querySelectorAll<HTMLElement>('[data-asset-id]:has([aria-checked=true])')].map((tile) =>
    Number(tile.dataset.assetId),
  );

describe('selecting', () => {
  it('checks with Ctrl, Shift and the keys, and forgets it all at another place', async () => {
    await renderApp(someAssets(6));
    fireEvent.click(tileOf(4), { shiftKey: true });
    expect(checkedIds()).toEqual([4]);
    fireEvent.click(tileOf(2), { shiftKey: true });
    fireEvent.click(tileOf(3), { ctrlKey: true });
    expect(checkedIds()).toEqual([2, 4]);

    fireEvent.keyDown(screen.getByRole('textbox'), { key: 'Escape' });
    expect(checkedIds()).toEqual([2, 4]);
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(checkedIds()).toEqual([]);

    fireEvent.keyDown(window, { key: 'a', ctrlKey: true });
    screen.getByText('6 selected:');
    click('Root 1');
    expect(checkedIds()).toEqual([]);
  });

  it('keeps the checked assets that the grid has let go of far above', async () => {
    const backend = await renderApp(someAssets(4000));
    fireEvent.click(tileOf(1), { ctrlKey: true });
    fireEvent.click(tileOf(3), { ctrlKey: true });
    // Below the last row, the grid keeps asking for the next page until the end.
    fireEvent.scroll(document.querySelector('[data-media-grid]')!, { target: { scrollTop: 10_000_000 } });
    await waitFor(() => expect(lastQuery(backend).offset).toBe(3840), { timeout: 5000 });
    await screen.findByAltText('4000.jpg');
    screen.getByText('2 selected:');
    screen.getByText('Slideshow (2)');
    fireEvent.keyDown(window, { key: 'Delete' });
    await screen.findByText('Physically Delete 2 Files');
  });

  it('leaves the keys alone while a dialog is open', async () => {
    await renderApp(someAssets(2));
    fireEvent.click(screen.getByTitle('Link & manage folders'));
    expect(fireEvent.keyDown(window, { key: 'a', ctrlKey: true })).toBe(true);
    expect(checkedIds()).toEqual([]);
  });

  it('refuses to move or delete a selection with a read-only asset', async () => {
    await renderApp([anAsset(1), anAsset(2, { read_only: true })]);
    const disabled = () =>
      ['Move files', 'Delete files'].map((name) => screen.getByLabelText<HTMLButtonElement>(name).disabled);
    fireEvent.click(tileOf(1), { ctrlKey: true });
    expect(disabled()).toEqual([false, false]);
    fireEvent.click(tileOf(2), { ctrlKey: true });
    expect(disabled()).toEqual([true, true]);
  });

  it('moves the selection from the shown album to another, and changes nothing when that fails', async () => {
    vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(400);
    const add = vi.fn().mockRejectedValueOnce('Album nicht gefunden');
    const backend = await renderApp(someAssets(3), {
      list_albums: () => [anAlbum(7), anAlbum(8)],
      add_assets_to_album: add,
      remove_assets_from_album: () => null,
    });
    click('Album 7');
    await waitFor(() => expect(screen.queryByText('March')).toBeNull());
    fireEvent.click(tileOf(2), { ctrlKey: true });
    function moveToOther() {
      fireEvent.click(screen.getByLabelText('Album'));
      fireEvent.click(within(screen.getByRole('menu')).getByText('Album 8'));
    }

    moveToOther();
    await screen.findByText('Album not found');
    expect(checkedIds()).toEqual([2]);

    moveToOther();
    await waitFor(() => expect(screen.queryByAltText('2.jpg')).toBeNull());
    expect(backend.callsOf('remove_assets_from_album')).toEqual([{ albumId: 7, assetIds: [2] }]);
  });
});

describe('the query', () => {
  it('follows the place and the filters, with buckets only where they are right', async () => {
    const backend = await renderApp(someAssets(1), {
      get_settings: () => ({ ...DEFAULT_SETTINGS, excluded_timeline_roots: [2] }),
      list_root_folders: () => [aRoot(1), aRoot(2), aRoot(3)],
      get_timeline_buckets: () => [{ year: 2024, month: 3, count: 500, offset: 0 }],
    });
    await screen.findByText('500 items');
    expect(lastQuery(backend)).toMatchObject({ root_ids: [1, 3], archived_mode: 'exclude', offset: 0, limit: 240 });

    click('Root 2');
    click('Filter');
    click('Stars');
    await screen.findByText('1 item');
    expect(lastQuery(backend)).toMatchObject({ root_id: 2, root_ids: null, min_rating: 1 });
    expect(screen.queryByTitle('Jump to 2024')).toBeNull();

    click('Reset filters');
    await screen.findByTitle('Jump to 2024');
    fireEvent.change(screen.getByRole('textbox'), { target: { value: 'rome ' } });
    await screen.findByText('1 item');
    expect(lastQuery(backend).search).toBe('rome ');
  });

  it('lists semantic hits without date headers', async () => {
    const backend = await renderApp(someAssets(1), {
      get_settings: () => ({
        ...DEFAULT_SETTINGS,
        features: { ...DEFAULT_SETTINGS.features, ai_semantic_search: true },
      }),
      semantic_search: () => [{ item: anAsset(9), score: 1, matched_timestamp_sec: 75 }],
    });
    click('AI');
    fireEvent.change(screen.getByRole('textbox'), { target: { value: ' dog ' } });
    await screen.findByText(/1:15\)\.$/);
    expect(backend.callsOf('semantic_search')).toEqual([{ query: 'dog', topK: 160 }]);
    expect(screen.queryByText('March')).toBeNull();
  });

  it('leaves a tag or a root that has disappeared', async () => {
    vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(400);
    const backend = await renderApp(someAssets(1), {
      list_root_folders: () => [aRoot(1), aRoot(2)],
      list_tags: () => [{ id: 5, name: 'Rome', parent_id: null, full_path: 'Rome', asset_count: 1 }],
    });
    const title = (name: string) => screen.findByText(name, { selector: 'h1' });
    click('Tags');
    click('Rome');
    await title('Tag: Rome');
    backend.handlers.list_tags = () => [];
    backend.emit('library-updated', null);
    await title('Timeline');

    click('Root 2');
    backend.handlers.list_root_folders = () => [aRoot(1)];
    backend.emit('library-updated', null);
    await title('Root 1');
  });
});

it('keeps a root in the banner when locking it again fails', async () => {
  await renderApp([], {
    list_root_folders: () => [aRoot(1, { read_only: true, display_name: '<b>$&' }), aRoot(2, { read_only: true })],
    update_root_folder: ({ req }: { req: UpdateRootRequest }) => {
      if (req.read_only && req.id === 1) throw new Error('Root nicht gefunden');
    },
  });
  screen.getAllByTitle(/^Temporarily disable/).forEach((lock) => fireEvent.click(lock));
  await screen.findByText(/disabled for „<b>\$&“, „Root 2“ —/);
  click('Re-lock');
  await screen.findByText(/disabled for „<b>\$&“ —/);
  screen.getByText('Root folder not found');
});

it('renders neither a tile nor a sidebar row for a progress event', async () => {
  const backend = await renderApp(someAssets(3), { list_root_folders: () => [aRoot(1, { asset_count: 777 })] });
  const numbers = vi.spyOn(Intl.NumberFormat.prototype as { format: unknown }, 'format', 'get');
  const addresses = vi.spyOn(globalThis, 'encodeURIComponent');
  backend.emit('scan-progress', { ...IDLE_SCAN_PROGRESS, is_scanning: true, is_paused: true });
  screen.getByText('Indexing paused');
  expect(addresses).not.toHaveBeenCalled();
  // The status bar's own: checked, new, photos and videos.
  expect(numbers).toHaveBeenCalledTimes(4);
});

describe('after a change', () => {
  const ROUND = [
    'get_settings',
    'list_root_folders',
    'get_library_stats',
    'get_scan_progress',
    'get_convert_jobs',
    'list_albums',
    'list_tags',
    'list_archive_folders',
    'get_ai_status',
    'get_ai_job_progress',
    'list_persons',
    'query_assets',
    'get_timeline_buckets',
    'get_asset_detail',
  ];

  it('reads the library once after a move, which the back end announces before it answers', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const backend = await renderApp(someAssets(3), {
      get_asset_detail: ({ assetId }: { assetId: number }) => aDetail(anAsset(assetId)),
      move_assets: () => {
        backend.emit('library-updated', null);
        return 1;
      },
    });
    fireEvent.click(tileOf(2));
    fireEvent.keyDown(window, { key: 'i' });
    fireEvent.click(tileOf(2), { ctrlKey: true });
    await waitFor(() => expect(backend.callsOf('get_asset_detail')).toHaveLength(1));
    const sentBefore = new Map(ROUND.map((command) => [command, backend.callsOf(command).length]));

    click('Move files');
    fireEvent.click(screen.getByRole('button', { name: 'Move' }));
    await waitFor(() => expect(screen.queryByRole('button', { name: 'Move' })).toBeNull());
    await act(() => vi.advanceTimersByTimeAsync(1000));
    vi.useRealTimers();
    const sent = ROUND.map((command) => `${command} ${backend.callsOf(command).length - sentBefore.get(command)!}`);
    expect(sent).toEqual(ROUND.map((command) => `${command} 1`));
    expect(lastQuery(backend).offset).toBe(0);
  });
});
