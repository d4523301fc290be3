/** In which order a show runs through its items, and where it stands. */
export interface PlayOrder {
  /** Into the items. */
  indices: number[];
  /** Into `indices`. */
  position: number;
  shuffled: boolean;
}

const naturalOrder = (count: number) => Array.from({ length: count }, (_, index) => index);

function permute(indices: number[]): number[] {
  const result = [...indices];
  for (let last = result.length - 1; last > 0; last--) {
    const other = Math.floor(Math.random() * (last + 1));
    [result[last], result[other]] = [result[other]!, result[last]!];
  }
  return result;
}

export function initialOrder(count: number, shuffled: boolean): PlayOrder {
  return { indices: shuffled ? permute(naturalOrder(count)) : naturalOrder(count), position: 0, shuffled };
}

/** Either way, the current item stays on the screen. */
export function toggleShuffle({ indices, position, shuffled }: PlayOrder): PlayOrder {
  const current = indices[position] ?? 0;
  if (shuffled) return { indices: naturalOrder(indices.length), position: current, shuffled: false };
  const others = indices.filter((index) => index !== current);
  return { indices: [current, ...permute(others)], position: 0, shuffled: true };
}

/** The position one step on or back. Null at either end of a show that does not loop. */
export function positionAfter(
  { indices: { length }, position }: PlayOrder,
  step: 1 | -1,
  loop: boolean,
): number | null {
  const target = position + step;
  if (loop) return (target + length) % length;
  return target >= 0 && target < length ? target : null;
}

/** The order for a list that has shrunk to `count` items. */
export function shrinkOrder(order: PlayOrder, count: number): PlayOrder {
  const indices = order.indices.filter((index) => index < count);
  return { ...order, indices, position: Math.min(order.position, indices.length - 1) };
}
