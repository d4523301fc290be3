/** Where the viewport is among the rows, and how it stays there when they change. */

import { rowAt, TOP_PADDING, yearMonthOf, type GridLayout, type GridRow, type YearMonth } from './gridLayout';

const OVERSCAN_ROWS = 6;
/** A row with no more than this left in view no longer counts as the current one. */
const POSITION_MARGIN = 16;

const contentOffset = (scrollTop: number) => Math.max(0, scrollTop - TOP_PADDING);

/** The indexes of the first and the last row to render: those in view, and `overscan` more on each side. */
export function renderedRange(layout: GridLayout, scrollTop: number, viewportHeight: number, overscan = OVERSCAN_ROWS) {
  return {
    first: Math.max(0, rowAt(layout, contentOffset(scrollTop)) - overscan),
    last: Math.min(layout.rows.length - 1, rowAt(layout, scrollTop + viewportHeight) + overscan),
  };
}

/** The month at the top of the viewport; among undated rows, the nearest one. */
export function positionAt(layout: GridLayout, scrollTop: number): YearMonth | null {
  const top = rowAt(layout, contentOffset(scrollTop) + POSITION_MARGIN);
  const monthOf = (row: GridRow) => (row.kind === 'tiles' && row.year === 0 ? yearMonthOf(row.items[0]!) : row);
  const isDated = (row: GridRow) => monthOf(row).year > 0;
  const row =
    layout.rows.find((candidate, index) => index >= top && isDated(candidate)) ?? layout.rows.findLast(isDated);
  return row ? monthOf(row) : null;
}

const firstAssetId = (row: GridRow | undefined) => (row?.kind === 'tiles' ? row.items[0]!.id : undefined);

const holds = (row: GridRow | undefined, assetId: number | undefined) =>
  row?.kind === 'tiles' && row.items.some((item) => item.id === assetId);

const isHeaderOf = (row: GridRow | undefined, kind: 'year' | 'month', { year, month }: YearMonth) =>
  row?.kind === kind && row.year === year && row.month === month;

/** The new row that is the same as the old row at `index`: a header counts only above what it was above before. */
function sameRow(old: GridRow[], index: number, rows: GridRow[]): number {
  const anchor = old[index]!;
  if (anchor.kind === 'tiles') return rows.findIndex((row) => holds(row, firstAssetId(anchor)));
  if (anchor.kind === 'year') return rows.findIndex((row) => isHeaderOf(row, 'year', anchor));
  const below = firstAssetId(old[index + 1]);
  return rows.findIndex((row, at) => isHeaderOf(row, 'month', anchor) && holds(rows[at + 1], below));
}

/** The new row that comes closest: the month of a year header that has moved up, else the next tiles. */
function nearestRow(old: GridRow[], index: number, rows: GridRow[]): number {
  const anchor = old[index]!;
  const month = anchor.kind === 'year' ? rows.findIndex((row) => isHeaderOf(row, 'month', anchor)) : -1;
  const nextAsset = firstAssetId(old.slice(index).find((row) => row.kind === 'tiles'));
  return month >= 0 ? month : rows.findIndex((row) => holds(row, nextAsset));
}

/** The scroll position in `next` at which the row at the top of the viewport stays where it is. */
export function anchoredScrollTop(old: GridLayout, next: GridLayout, scrollTop: number): number {
  if (old.rows.length === 0) return scrollTop;
  const anchor = rowAt(old, contentOffset(scrollTop));
  const same = sameRow(old.rows, anchor, next.rows);
  if (same >= 0) return Math.max(0, next.tops[same]! + scrollTop - old.tops[anchor]!);
  const nearest = nearestRow(old.rows, anchor, next.rows);
  return nearest >= 0 ? next.tops[nearest]! : scrollTop;
}
