import { commandClient } from '@/client/commandClient';
import type { Asset, TimelineBucket } from '@/client/records';
import { yearMonthOf, type YearMonth } from '../grid/gridLayout';
import type { GridQuery } from './gridQuery';

const monthNumber = ({ year, month }: YearMonth) => year * 12 + month;

/**
 * Where a month begins in the grid's list. A bucket's offset is only a guess at that: it counts the hidden members of
 * collapsed stacks, of which every Live Photo has one, and its months are those of UTC.
 */
export async function findMonthStart({ filter }: GridQuery, bucket: TimelineBucket): Promise<number> {
  const probe = (offset: number, limit: number) => commandClient.queryAssets({ ...filter, offset, limit });
  const isNewer = (asset?: Asset) => asset !== undefined && monthNumber(yearMonthOf(asset)) > monthNumber(bucket);

  if (bucket.offset === 0) return 0;
  const { items, total } = await probe(bucket.offset - 1, 2);
  if (isNewer(items[0]) && !isNewer(items[1])) return bucket.offset;

  let [low, high] = isNewer(items[0]) ? [bucket.offset, total] : [0, Math.min(bucket.offset - 1, total)];
  while (low < high) {
    const middle = (low + high) >> 1;
    if (isNewer((await probe(middle, 1)).items[0])) low = middle + 1;
    else high = middle;
  }
  return low;
}
