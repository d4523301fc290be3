/** The geometry of the grid. Every height is known beforehand, so nothing is ever measured on the page. */

import type { Asset, TimelineBucket } from '@/client/records';

/** The tile size to aim for and the gap, in pixels. */
export const GRID_DENSITIES = {
  compact: { tile: 172, gap: 14 },
  comfortable: { tile: 224, gap: 18 },
  large: { tile: 292, gap: 20 },
};

export type Density = keyof typeof GRID_DENSITIES;

export const YEAR_HEADER_HEIGHT = 58;
export const MONTH_HEADER_HEIGHT = 46;
/** The scroll area's padding above the first row. */
export const TOP_PADDING = 20;

export interface Metrics {
  columns: number;
  tileSize: number;
  gap: number;
}

export function metricsFor(width: number, density: Density): Metrics {
  const { tile, gap } = GRID_DENSITIES[density];
  const columns = Math.max(2, Math.floor((width + gap) / (tile + gap)));
  return { columns, gap, tileSize: Math.floor((width - gap * (columns - 1)) / columns) };
}

/** Both are 0 for an asset without a date. */
export interface YearMonth {
  year: number;
  month: number;
}

export function yearMonthOf({ taken_at_epoch: seconds }: Asset): YearMonth {
  const date = new Date(seconds * 1000);
  if (!seconds || Number.isNaN(date.getTime())) return { year: 0, month: 0 };
  // The catalog's clock is kept as UTC.
  return { year: date.getUTCFullYear(), month: date.getUTCMonth() + 1 };
}

export interface HeaderRow extends YearMonth {
  kind: 'year' | 'month';
  key: string;
  count: number;
  /** The loaded assets of the year or month. */
  ids: number[];
}

export interface TilesRow extends YearMonth {
  kind: 'tiles';
  items: Asset[];
  /** Above 0 only in a row whose first tiles are not loaded yet. */
  firstColumn: number;
}

export type GridRow = HeaderRow | TilesRow;

/** Neighbouring items of one month. */
interface Run extends YearMonth {
  items: Asset[];
}

function runsOf(items: Asset[]): Run[] {
  const runs: Run[] = [];
  for (const item of items) {
    const { year, month } = yearMonthOf(item);
    const last = runs.at(-1);
    if (last?.year === year && last.month === month) last.items.push(item);
    else runs.push({ year, month, items: [item] });
  }
  return runs;
}

function tilesRows({ year, month, items }: Run, columns: number, skipped = 0): TilesRow[] {
  const rows: TilesRow[] = [];
  for (let start = -(skipped % columns); start < items.length; start += columns) {
    const firstColumn = Math.max(0, -start);
    rows.push({ kind: 'tiles', year, month, firstColumn, items: items.slice(start + firstColumn, start + columns) });
  }
  return rows;
}

const yearKey = ({ year }: YearMonth) => `${year}`;
const monthKey = ({ year, month }: YearMonth) => `${year}-${month}`;

/** Makes the headers of one kind. A count comes from the buckets, which also know what is not loaded. */
function headerMaker(kind: HeaderRow['kind'], runs: Run[], buckets: TimelineBucket[]) {
  const keyOf = kind === 'year' ? yearKey : monthKey;
  const totals = new Map<string, number>();
  for (const bucket of buckets) totals.set(keyOf(bucket), (totals.get(keyOf(bucket)) ?? 0) + bucket.count);
  const loadedIds = new Map<string, number[]>();
  for (const run of runs) {
    loadedIds.set(keyOf(run), (loadedIds.get(keyOf(run)) ?? []).concat(run.items.map((item) => item.id)));
  }

  // The segment keeps keys apart should a month occur twice in the list.
  return (run: Run, segment: number): HeaderRow => {
    const ids = loadedIds.get(keyOf(run))!;
    const key = `${kind[0]}-${segment}-${keyOf(run)}`;
    return { kind, key, year: run.year, month: run.month, ids, count: totals.get(keyOf(run)) ?? ids.length };
  };
}

export const isSameMonth = (one: Asset, other: Asset) => monthKey(yearMonthOf(one)) === monthKey(yearMonthOf(other));

/**
 * Where the month of the window's first item begins among all items, as its bucket tells; where no bucket does, the
 * window's own start. A bucket's offset is only a guess, so once the grid has laid a month out, its start is kept.
 */
export function guessMonthStart(items: Asset[], buckets: TimelineBucket[], windowOffset: number): number {
  const first = items[0];
  const bucket = first && buckets.find((candidate) => monthKey(candidate) === monthKey(yearMonthOf(first)));
  return bucket ? Math.min(bucket.offset, windowOffset) : windowOffset;
}

/** Where the month of the first item begins once the first `dropped` items have gone, as the grid laid it out before. */
export function monthStartAfterDropping(items: Asset[], dropped: number, windowOffset: number, monthStart: number) {
  let start = dropped;
  while (start > 0 && isSameMonth(items[start - 1]!, items[dropped]!)) start--;
  return start === 0 ? monthStart : windowOffset + start;
}

/**
 * Rows under year and month headers. A month whose start is not loaded is laid out as if it were, with `skipped` of its
 * items above the window, so that its tiles keep their columns when the page above arrives or the top is let go.
 */
export function groupedRows(items: Asset[], buckets: TimelineBucket[], columns: number, skipped = 0): GridRow[] {
  const runs = runsOf(items);
  const yearHeader = headerMaker('year', runs, buckets);
  const monthHeader = headerMaker('month', runs, buckets);
  return runs.flatMap((run, segment) => [
    ...(run.year > 0 && run.year !== runs[segment - 1]?.year ? [yearHeader(run, segment)] : []),
    ...(run.year > 0 ? [monthHeader(run, segment)] : []),
    ...tilesRows(run, columns, segment === 0 ? skipped : 0),
  ]);
}

/** Rows in list order. An item's column follows from its place among all items, which the window's start keeps. */
export function flatRows(items: Asset[], columns: number, windowOffset = 0): GridRow[] {
  return tilesRows({ year: 0, month: 0, items }, columns, windowOffset);
}

/** The part of a result window that its rows are made of. */
export interface RowSource {
  items: Asset[];
  buckets: TimelineBucket[];
  groupByDate: boolean;
  windowOffset: number;
  monthStart: number;
}

export function windowRows({ items, buckets, groupByDate, windowOffset, monthStart }: RowSource, columns: number) {
  return groupByDate
    ? groupedRows(items, buckets, columns, Math.max(0, windowOffset - monthStart))
    : flatRows(items, columns, windowOffset);
}

export interface GridLayout extends Metrics {
  rows: GridRow[];
  /** The top of each row, followed by the height of them all. */
  tops: number[];
}

export function layOut(rows: GridRow[], metrics: Metrics): GridLayout {
  const heights = { year: YEAR_HEADER_HEIGHT, month: MONTH_HEADER_HEIGHT, tiles: metrics.tileSize + metrics.gap };
  const tops = [0];
  for (const row of rows) tops.push(tops.at(-1)! + heights[row.kind]);
  return { ...metrics, rows, tops };
}

/** The index of the first row that ends below `offset`, or of the last row. */
export function rowAt({ rows, tops }: GridLayout, offset: number): number {
  let low = 0;
  let high = rows.length - 1;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (tops[middle + 1]! > offset) high = middle;
    else low = middle + 1;
  }
  return low;
}
