import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { deferred } from '@/testing/deferred';
import { anAlbum, aRoot } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { renderApp } from '@/testing/renderApp';
import { moveIdToTarget, sortByStoredOrder, swapAdjacentIds } from '../state/ordering';
import { AlbumsSection } from './AlbumsSection';
import { MoveMenusProvider } from './MoveMenu';
import { ROW_HEIGHT } from './rows';

it('reorders lists of ids', () => {
  const ids = [1, 2, 3, 4];
  expect([moveIdToTarget(ids, 1, 3), moveIdToTarget(ids, 4, 2), moveIdToTarget(ids, 1, 9)].join(' ')).toBe(
    '2,3,1,4 1,4,2,3 1,2,3,4',
  );
  expect([swapAdjacentIds(ids, 1, 1), swapAdjacentIds(ids, 1, -1), swapAdjacentIds(ids, 0, -1)].join(' ')).toBe(
    '1,3,2,4 2,1,3,4 1,2,3,4',
  );
  expect(
    sortByStoredOrder(
      ids.map((id) => ({ id })),
      [4, 9, 2],
    ),
  ).toEqual([{ id: 4 }, { id: 2 }, { id: 1 }, { id: 3 }]);
});

describe('albums', () => {
  const rowOf = (id: number) => document.querySelector<HTMLElement>(`[data-album-drop-id="${id}"]`)!;

  /** Folder 1 holds folder 2, which holds album 3; albums 4 and 5 are at the top level. */
  function setUp() {
    vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(400);
    const albums = [
      anAlbum(1, { is_folder: true }),
      anAlbum(2, { is_folder: true, parent_id: 1 }),
      anAlbum(3, { parent_id: 2 }),
      anAlbum(4),
      anAlbum(5, { parent_id: 4 }),
    ];
    const calls: string[] = [];
    const record =
      (name: string) =>
      (...args: unknown[]) =>
        void calls.push(`${name} ${args.map(String).join(' ')}`);
    renderWithI18n(
      <MoveMenusProvider>
        <AlbumsSection
          activeView="timeline"
          albums={albums}
          selectedAlbumId={null}
          onSelectAlbum={record('select')}
          onDeleteAlbum={record('delete')}
          onMoveAlbum={record('move')}
          onReorderAlbums={record('order')}
          onOpenAlbumModal={record('new')}
        />
      </MoveMenusProvider>,
    );
    return calls;
  }

  it.each([
    ['a short move is a click', 4, 1, 5, 'pointerUp', ['select 4']],
    ['onto a folder moves', 4, 2, 6, 'pointerUp', ['move 4 2']],
    ['onto an album reorders', 5, 4, 6, 'pointerUp', ['order 1,2,3,5,4']],
    ['onto the zone moves to the top level', 3, 'top', 6, 'pointerUp', ['move 3 null']],
    ['into itself does nothing', 1, 2, 6, 'pointerUp', []],
    ['cancelled does nothing', 4, 2, 6, 'pointerCancel', []],
  ] as const)('dragging: %s', (_, id, target, distance, ending, expected) => {
    const calls = setUp();
    const name = screen.getByText(`Album ${id}`);
    document.elementsFromPoint = () =>
      target === 'top' ? screen.queryAllByText('Move to top level') : [rowOf(target)];
    fireEvent.pointerDown(name, { clientX: 0 });
    fireEvent.pointerMove(window, { clientX: distance });
    fireEvent.pointerMove(window, { clientX: distance });
    fireEvent[ending](window);
    fireEvent.click(name);
    expect(calls).toEqual(expected);
  });

  it('offers only folders outside the moved one, and deletes only when confirmed', () => {
    const calls = setUp();
    expect(within(rowOf(1)).queryByTitle('Move to folder')).toBeNull();
    fireEvent.click(within(rowOf(2)).getByTitle('Move to folder'));
    expect(screen.getAllByRole('menuitem').map((item) => item.textContent)).toEqual(['None (top level)', 'Album 1']);
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(screen.queryByRole('menu')).toBeNull();

    const confirm = vi.spyOn(window, 'confirm').mockReturnValueOnce(false).mockReturnValueOnce(true);
    [3, 4].forEach((id) => fireEvent.click(within(rowOf(id)).getByTitle(/^Delete album/)));
    expect(confirm).toHaveBeenLastCalledWith('Delete album (original files stay untouched) „Album 4“?');
    expect(calls).toEqual(['delete 4']);
  });
});

it('keeps the sub-folders of an open root in step with the library, and leaves a closed root closed', async () => {
  vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(400);
  let nodes = [
    { rel_dir: '', asset_count: 2 },
    { rel_dir: '2020', asset_count: 23 },
  ];
  const backend = await renderApp([], {
    list_root_folders: () => [aRoot(1), aRoot(2)],
    get_folder_nodes: () => nodes,
  });
  fireEvent.click(screen.getByLabelText('Root 1'));
  expect((await screen.findByTitle('2020')).textContent).toBe('202023');

  // Three photos moved into a new folder, as the library announces it.
  nodes = [
    { rel_dir: '2020', asset_count: 20 },
    { rel_dir: '2020/Summer', asset_count: 3 },
  ];
  backend.emit('library-updated', null);
  expect((await screen.findByTitle('2020/Summer')).textContent).toBe('2020/Summer3');
  expect(screen.getByTitle('2020').textContent).toBe('202020');
  expect(backend.callsOf('get_folder_nodes')).toEqual([{ rootId: 1 }, { rootId: 1 }]);

  // Of two answers, the one that arrives late gives way to the newer.
  const late = deferred<typeof nodes>();
  backend.handlers.get_folder_nodes = () => late.promise;
  backend.emit('library-updated', null);
  await waitFor(() => expect(backend.callsOf('get_folder_nodes')).toHaveLength(3));
  backend.handlers.get_folder_nodes = () => [{ rel_dir: '2021', asset_count: 1 }];
  backend.emit('library-updated', null);
  await screen.findByTitle('2021');
  await act(async () => late.resolve(nodes));
  expect(screen.queryByTitle('2020')).toBeNull();
});

describe('long trees', () => {
  /** Gives the scrollers and the rows the heights that jsdom leaves at 0. */
  function layOut() {
    vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(400);
    vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(ROW_HEIGHT);
  }
  const scroll = (scroller: HTMLElement, top: number) => {
    scroller.scrollTop = top;
    fireEvent.scroll(scroller);
  };
  const sidebarScroller = () => document.querySelector<HTMLElement>('aside .overflow-y-auto')!;

  /** Folder 1 holds albums 2 to 1001; albums 1002 to 2000 lie at the top level. */
  const albums = Array.from({ length: 2000 }, (_, index) =>
    index === 0 ? anAlbum(1, { is_folder: true }) : anAlbum(index + 1, { parent_id: index <= 1000 ? 1 : null }),
  );

  it('builds only the albums in view, and keeps a folder closed while it is out of view', async () => {
    layOut();
    await renderApp([], { list_albums: () => albums });
    await screen.findByText('Album 2');
    expect(document.querySelectorAll('[data-album-drop-id]').length).toBeLessThan(60);

    fireEvent.click(screen.getByLabelText('Album 1'));
    expect(screen.queryByText('Album 2')).toBeNull();
    screen.getByText('Album 1002');
    scroll(sidebarScroller(), 1000 * ROW_HEIGHT);
    await screen.findByText('Album 2000');
    expect(screen.queryByLabelText('Album 1')).toBeNull();
    scroll(sidebarScroller(), 0);
    expect((await screen.findByLabelText('Album 1')).getAttribute('aria-expanded')).toBe('false');
    expect(screen.queryByText('Album 2')).toBeNull();
  });

  it('keeps the row that holds the focus, wherever the list is scrolled', async () => {
    layOut();
    await renderApp([], { list_albums: () => albums });
    const name = await screen.findByText('Album 3');
    name.closest('button')!.focus();
    scroll(sidebarScroller(), 1500 * ROW_HEIGHT);
    await screen.findByText('Album 1500');
    expect(document.activeElement?.textContent).toBe('Album 3');
    fireEvent.blur(document.activeElement!);
    await waitFor(() => expect(screen.queryByText('Album 3')).toBeNull());
  });

  it('keeps an open move menu open while its album scrolls out of view and back, until a press elsewhere', async () => {
    layOut();
    await renderApp([], { list_albums: () => albums });
    const row = (await screen.findByText('Album 3')).closest<HTMLElement>('[data-album-drop-id]')!;
    fireEvent.click(within(row).getByTitle('Move to folder'));
    expect(screen.getByRole('menu')).toBeTruthy();
    scroll(sidebarScroller(), 1500 * ROW_HEIGHT);
    await screen.findByText('Album 1500');
    scroll(sidebarScroller(), 0);
    await screen.findByText('Album 3');
    fireEvent.pointerDown(screen.getByRole('menu'));
    expect(screen.queryByRole('menu')).not.toBeNull();
    fireEvent.pointerDown(document.body);
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('builds only the sub-folders in view, and keeps the one that holds the focus', async () => {
    layOut();
    const nodes = Array.from({ length: 5000 }, (_, index) => ({
      rel_dir: index ? `dir/${index}` : '',
      asset_count: 1,
    }));
    await renderApp([], { list_root_folders: () => [aRoot(1)], get_folder_nodes: () => nodes });
    fireEvent.click(screen.getByLabelText('Root 1'));
    const rows = await screen.findAllByTitle(/^dir\//);
    expect(rows.length).toBeLessThan(40);

    rows[0]!.focus();
    scroll(rows[0]!.closest<HTMLElement>('.overflow-y-auto')!, 2000 * ROW_HEIGHT);
    await screen.findByTitle('dir/2000');
    expect(document.activeElement?.getAttribute('title')).toBe('dir/1');
    fireEvent.click(document.activeElement!);
    expect(document.querySelector('h1')?.textContent).toBe('Root 1 / dir/1');
  });

  it('builds only the tags in view, in their order and with their depths', async () => {
    const paths = Array.from({ length: 10_000 }, (_, index) => `Top > Middle ${index % 7} > Tag ${index}`);
    const tags = paths.map((full_path, id) => ({
      id,
      name: full_path.split(' > ').at(-1)!,
      parent_id: null,
      full_path,
      asset_count: id === 5 ? 0 : 1,
    }));
    layOut();
    await renderApp([], { list_tags: () => tags });
    fireEvent.click(await screen.findByText('Tags'));
    const shown = await screen.findAllByTitle(/^Top > /);
    expect(shown.length).toBeLessThan(40);
    expect(shown.slice(4, 7).map((row) => [row.textContent, row.style.paddingLeft])).toEqual([
      ['Tag 41', '34px'],
      ['Tag 61', '34px'],
      ['Tag 71', '34px'],
    ]);

    scroll(screen.getByTitle(paths[0]!).closest<HTMLElement>('.overflow-y-auto')!, 10_000 * ROW_HEIGHT);
    fireEvent.click(await screen.findByTitle(paths[9999]!));
    expect(document.querySelector('h1')?.textContent).toBe(`Tag: ${paths[9999]}`);
  });
});

it('keeps one move menu open at a time, opened by keyboard or pointer, and closes it with Escape', async () => {
  vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(400);
  const folder = (id: number) => ({ id, name: `Box ${id}`, parent_id: null, asset_count: 0, created_at: 0 });
  await renderApp([], {
    list_albums: () => [anAlbum(1, { is_folder: true }), anAlbum(2, { parent_id: 1 })],
    list_archive_folders: () => [folder(1), folder(2)],
  });
  const moveButtonOf = async (name: string) =>
    within((await screen.findByText(name)).closest<HTMLElement>('[data-index]')!).getByTitle('Move to folder');

  (await moveButtonOf('Album 2')).focus();
  await userEvent.keyboard('{Enter}');
  expect(screen.getAllByRole('menu')).toHaveLength(1);
  (await moveButtonOf('Box 2')).focus();
  await userEvent.keyboard('{Enter}');
  expect(screen.getAllByRole('menu')).toHaveLength(1);
  await userEvent.keyboard('{Escape}');
  expect(screen.queryAllByRole('menu')).toHaveLength(0);
});

it('lets Escape through once the album whose move menu was open is gone', () => {
  vi.spyOn(Element.prototype, 'clientHeight', 'get').mockReturnValue(400);
  const albums = [anAlbum(1, { is_folder: true }), anAlbum(2, { parent_id: 1 }), anAlbum(3)];
  const section = (shown: typeof albums) => (
    <MoveMenusProvider>
      <AlbumsSection
        activeView="timeline"
        albums={shown}
        selectedAlbumId={null}
        onSelectAlbum={() => {}}
        onDeleteAlbum={() => {}}
        onMoveAlbum={() => {}}
        onReorderAlbums={() => {}}
        onOpenAlbumModal={() => {}}
      />
    </MoveMenusProvider>
  );
  const { rerender } = renderWithI18n(section(albums));
  fireEvent.click(within(screen.getByText('Album 2').closest('[data-index]')!).getByTitle('Move to folder'));
  rerender(section(albums.filter(({ id }) => id !== 2)));
  expect(screen.queryByRole('menu')).toBeNull();

  const reached = vi.fn();
  window.addEventListener('keydown', reached);
  fireEvent.keyDown(document.body, { key: 'Escape' });
  window.removeEventListener('keydown', reached);
  expect(reached).toHaveBeenCalled();
});
