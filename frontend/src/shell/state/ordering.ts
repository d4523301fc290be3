/** The user's own order of roots and albums, kept as lists of ids. */

export const idsOf = (records: readonly { id: number }[]) => records.map((record) => record.id);

/** Records that `order` does not name come last, in the order they had. */
export function sortByStoredOrder<Item extends { id: number }>(records: Item[], order: number[]): Item[] {
  if (order.length === 0) return records;
  const positions = new Map(order.map((id, position) => [id, position]));
  const positionOf = (record: Item) => positions.get(record.id) ?? order.length;
  return records.toSorted((a, b) => positionOf(a) - positionOf(b));
}

/** Puts `movedId` where `targetId` was: after it when moving down, before it when moving up. */
export function moveIdToTarget(ids: number[], movedId: number, targetId: number): number[] {
  const from = ids.indexOf(movedId);
  const to = ids.indexOf(targetId);
  if (from < 0 || to < 0 || from === to) return ids;
  return ids.toSpliced(from, 1).toSpliced(to, 0, movedId);
}

export function swapAdjacentIds(ids: number[], index: number, step: -1 | 1): number[] {
  const neighbour = ids[index + step];
  return neighbour === undefined ? ids : moveIdToTarget(ids, ids[index]!, neighbour);
}
