import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import type { Asset } from '@/client/records';
import { anAsset, catalogTime, noonOf, someAssets } from '@/testing/records';
import { renderApp, tileOf } from '@/testing/renderApp';
import { groupedRows, guessMonthStart, layOut, metricsFor, type GridLayout } from './gridLayout';
import { anchoredScrollTop, positionAt } from './gridPosition';

const taken = (year: number, month: number) => ({ taken_at_epoch: noonOf(year, month) });

describe('the layout', () => {
  it.each([
    [1200, 'comfortable', 5, 225],
    [1200, 'compact', 6, 188],
    [1200, 'large', 3, 386],
    [320, 'large', 2, 150],
  ] as const)('fills %i px at %s with %i tiles of %i', (width, density, columns, tileSize) => {
    expect(metricsFor(width, density)).toMatchObject({ columns, tileSize });
  });

  it('puts headers above dated items, with the counts of the buckets', () => {
    const items = [...someAssets(3, 1, taken(2024, 3)), anAsset(4, taken(2023, 12)), anAsset(5, { taken_at_epoch: 0 })];
    const rows = groupedRows(items, [{ year: 2024, month: 3, count: 500, offset: 0 }], 2);
    expect(
      rows.map((row) => (row.kind === 'tiles' ? row.items.map(({ id }) => id).join() : `${row.kind} ${row.count}`)),
    ).toEqual(['year 500', 'month 500', '1,2', '3', 'year 1', 'month 1', '4', '5']);
  });
});

describe('keeping the place', () => {
  const library: Asset[] = [...someAssets(303, 0, taken(2024, 5)), ...someAssets(200, 303, taken(2024, 3))];
  const buckets = [
    { year: 2024, month: 5, count: 303, offset: 0 },
    { year: 2024, month: 3, count: 200, offset: 303 },
  ];
  const from = (offset: number) => {
    const items = library.slice(offset);
    const skipped = offset - guessMonthStart(items, buckets, offset);
    return layOut(groupedRows(items, buckets, 5, skipped), metricsFor(1200, 'comfortable'));
  };

  function onScreen(layout: GridLayout, scrollTop: number, id: number) {
    const index = layout.rows.findIndex((row) => row.kind === 'tiles' && row.items.includes(library[id]!));
    const row = layout.rows[index]!;
    return row.kind === 'tiles' && [row.firstColumn + row.items.indexOf(library[id]!), layout.tops[index]! - scrollTop];
  }

  it.each([
    ['at the month header of a jump', 303, 63, 90, 305],
    ['in the tiles below a jump', 303, 63, 500, 315],
    ['in a month that was loaded only in part', 63, 0, 900, 82],
  ])('moves no tile when a page arrives above, %s', (_, before, after, scrollTop, id) => {
    const anchored = anchoredScrollTop(from(before), from(after), scrollTop);
    expect(onScreen(from(after), anchored, id)).toEqual(onScreen(from(before), scrollTop, id));
  });

  it('stays at the month of a year header that has moved up', () => {
    const layout = from(63);
    const anchored = anchoredScrollTop(from(303), layout, 0);
    expect(layout.rows[layout.tops.indexOf(anchored)]).toMatchObject({ kind: 'month', month: 3 });
    expect([positionAt(layout, anchored - 100)?.month, positionAt(layout, anchored + 10)?.month]).toEqual([5, 3]);
  });
});

describe('the grid', () => {
  it('holds only the rows near the viewport, lets go of the pictures it removes, and asks for a failed page only once', async () => {
    const backend = await renderApp(someAssets(1000));
    expect(screen.getAllByAltText(/jpg$/).length).toBeLessThan(50);
    const first = screen.getByAltText('1.jpg');
    backend.handlers.query_assets = () => Promise.reject('Kaputt');
    fireEvent.scroll(document.querySelector('[data-media-grid]')!, { target: { scrollTop: 18_000 } });
    await screen.findByText('Kaputt');
    fireEvent.click(screen.getByTitle('Close'));
    await waitFor(() => expect(screen.queryByText('Kaputt')).toBeNull());
    expect(screen.queryByAltText('1.jpg')).toBeNull();
    expect(first.hasAttribute('src')).toBe(false);
    expect(screen.getAllByAltText(/jpg$/).every((image) => image.hasAttribute('src'))).toBe(true);
    expect(backend.callsOf('query_assets')).toHaveLength(2);
  });

  it('builds only the rows in view after a leap, and the rows beside them a frame later', async () => {
    await renderApp(someAssets(240));
    const tiles = () => document.querySelectorAll('[data-asset-id]').length;
    fireEvent.scroll(document.querySelector('[data-media-grid]')!, { target: { scrollTop: 9000 } });
    expect(tiles()).toBeLessThanOrEqual(6 * 4);
    await waitFor(() => expect(tiles()).toBeGreaterThanOrEqual(16 * 4));
  });

  it('loads a thumbnail under a new address after the library has changed', async () => {
    const backend = await renderApp([anAsset(1, { thumb_path: '/cache/thumbs_256/01/00/1.jpg' })]);
    const address = () => screen.getByAltText('1.jpg').getAttribute('src');
    const before = address();
    backend.emit('library-updated', null);
    await waitFor(() => expect(address()).not.toBe(before));
  });

  it('marks tiles with what applies to them', async () => {
    await renderApp([
      anAsset(1, { color_label: 'pink', stack_count: 1 }),
      anAsset(2, { media_type: 'video', duration_sec: 3725, stack_count: 2, stack_type: 'live_photo', rating: 4 }),
      anAsset(3, { media_type: 'video', thumb_path: null, file_name: '<i>a.avi', is_online: false, stack_count: 3 }),
    ]);
    expect([1, 2, 3].map((id) => tileOf(id).textContent)).toEqual([
      '03/15/2024',
      '03/15/202441:02:05LIVE',
      '<i>a.avi03/15/2024Video3×Offline',
    ]);
    expect(within(tileOf(1)).queryByTitle('pink')).toBeNull();
  });

  it('dates a scan of 1965 under its year and month', async () => {
    await renderApp([anAsset(1, taken(2019, 5)), anAsset(2, taken(1965, 6))], {
      get_timeline_buckets: () => [
        { year: 2019, month: 5, count: 1, offset: 0 },
        { year: 1965, month: 6, count: 1, offset: 1 },
      ],
    });
    expect(tileOf(2).textContent).toBe('06/15/1965');
    expect(screen.getAllByRole('heading').map((heading) => heading.textContent)).toEqual(
      expect.arrayContaining(['2019', 'May', '1965', 'June']),
    );
  });

  it('shows a capture time as the clock where it was taken, under its own month', async () => {
    await renderApp([anAsset(1, { taken_at_epoch: catalogTime(2019, 12, 31, 23, 30) })], {
      get_timeline_buckets: () => [{ year: 2019, month: 12, count: 1, offset: 0 }],
    });
    expect(tileOf(1).textContent).toBe('12/31/2019');
    expect(screen.getAllByRole('heading').map((heading) => heading.textContent)).toEqual([
      'Timeline',
      '2019',
      'December',
    ]);
  });
});
