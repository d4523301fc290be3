import { useMemo, useState } from 'react';
import type { Asset } from '@/client/records';
import { useStableCallbacks } from '@/ui/useStableCallback';
import { initialOrder, positionAfter, shrinkOrder, toggleShuffle } from './playOrder';
import type { SlideshowConfig } from './slideshowConfig';

const PRELOADED_SLIDES = 2;

/** Which of the items, of which there is at least one, is shown, and the ways to change that. */
export function usePlayback(items: Asset[], { shuffle, loop }: SlideshowConfig) {
  const [order, setOrder] = useState(() => initialOrder(items.length, shuffle));
  const [paused, setPaused] = useState(false);
  // Counts the steps, because a show of one item loops without changing its position.
  const [visit, setVisit] = useState(0);
  if (order.indices.length > items.length) setOrder(shrinkOrder(order, items.length));

  const { indices, position } = order;
  const upcoming = useMemo(
    () => indices.slice(position + 1, position + 1 + PRELOADED_SLIDES).flatMap((index) => items[index] ?? []),
    [items, indices, position],
  );

  function move(step: 1 | -1) {
    const target = positionAfter(order, step, loop);
    if (target !== null) {
      setOrder({ ...order, position: target });
      setVisit(visit + 1);
    } else if (step > 0) {
      setPaused(true);
    }
  }

  const actions = useStableCallbacks({
    next: () => move(1),
    previous: () => move(-1),
    togglePause: () => setPaused(!paused),
    toggleShuffle: () => setOrder(toggleShuffle(order)),
  });
  return {
    item: items[indices[position] ?? 0] ?? items[0]!,
    counter: `${position + 1} / ${items.length}`,
    shuffled: order.shuffled,
    position,
    upcoming,
    paused,
    visit,
    ...actions,
  };
}

export type Playback = ReturnType<typeof usePlayback>;
