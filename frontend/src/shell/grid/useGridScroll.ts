import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';
import type { GridLayout } from './gridLayout';
import { anchoredScrollTop } from './gridPosition';

const UNMEASURED = { width: 1000, height: 800 };
/** How close to an end of the list the rendered rows may come before the next page is asked for. */
const PAGING_MARGIN_ROWS = 4;

type Scroller = RefObject<HTMLElement | null>;

/** The size of the scroll area. A hidden area keeps its last size. */
export function useViewportSize(scroller: Scroller) {
  const [size, setSize] = useState(UNMEASURED);

  useLayoutEffect(() => {
    const element = scroller.current!;
    function measure() {
      const { clientWidth: width, clientHeight: height } = element;
      if (width > 0) setSize((old) => (old.width === width && old.height === height ? old : { width, height }));
    }
    measure();
    // At once, or the frame about to be painted would show the old columns.
    const observer = new ResizeObserver(() => flushSync(measure));
    observer.observe(element);
    return () => observer.disconnect();
  }, [scroller]);

  return size;
}

/**
 * Not `scrollTo`: once the area has been hidden and shown again, the web view puts its old position back itself, and
 * takes a `scrollTo` to the top for a move to where it already is.
 */
function scrollElement(element: HTMLElement, top: number) {
  element.scrollTop = top;
}

/**
 * The scroll position that belongs to `layout`. It is worked out in the render that brings the new rows and applied
 * before the paint, so no frame shows, and no paging trigger sees, new rows at the old position.
 */
export function useScrollTop(scroller: Scroller, layout: GridLayout, prependSeq: number, restartSeq: number) {
  const [scrollTop, setScrollTop] = useState(0);
  const [seen, setSeen] = useState({ layout, prependSeq, restartSeq });
  const [move, setMove] = useState<{ to: number; from?: number }>({ to: 0 });

  function moveTo(to: number, from?: number) {
    setScrollTop(to);
    setMove({ to, from });
  }

  if (seen.layout !== layout || seen.restartSeq !== restartSeq) {
    setSeen({ layout, prependSeq, restartSeq });
    const anchored = () => anchoredScrollTop(seen.layout, layout, scrollTop);
    if (seen.restartSeq !== restartSeq) moveTo(0);
    else if (seen.prependSeq !== prependSeq) moveTo(anchored(), scrollTop);
    else if (seen.layout.tileSize !== layout.tileSize) moveTo(anchored());
  }

  useLayoutEffect(() => {
    const element = scroller.current!;
    // A page arrives while the user is scrolling, so the element may be ahead of its last scroll event.
    const ahead = move.from === undefined ? 0 : element.scrollTop - move.from;
    scrollElement(element, move.to + ahead);
  }, [scroller, move]);

  return [scrollTop, setScrollTop] as const;
}

/**
 * Whether the user has just scrolled further than the viewport's height in one step, as a drag of the scroll bar does.
 * None of the rows on the page can then be kept, so only those in view are built; the rows beside them follow a frame
 * after the scrolling stops. A move of the grid's own, after a prepend, is no leap.
 */
export function useLeap(scrollTop: number, viewportHeight: number) {
  const [leapt, setLeapt] = useState(false);

  useEffect(() => {
    if (!leapt) return;
    const frame = requestAnimationFrame(() => setLeapt(false));
    return () => cancelAnimationFrame(frame);
  }, [leapt, scrollTop]);

  const onScroll = (to: number) => setLeapt(Math.abs(to - scrollTop) > viewportHeight);
  return [leapt, onScroll] as const;
}

export interface Paging {
  isLoading: boolean;
  hasMore: boolean;
  hasMoreAbove: boolean;
  onLoadMore: () => void;
  onLoadPrevious: () => void;
}

/** Asks for the page above or below when the rendered rows come near an end of the list. */
export function usePaging({ rows }: GridLayout, first: number, last: number, paging: Paging) {
  const { isLoading, hasMore, hasMoreAbove, onLoadMore, onLoadPrevious } = paging;
  // A page that failed or brought nothing is asked for again only after the rendered rows have changed.
  const asked = useRef({ rows: [] as unknown, first, last });

  useEffect(() => {
    const before = asked.current;
    if (isLoading || rows.length === 0) return;
    if (before.rows === rows && before.first === first && before.last === last) return;
    asked.current = { rows, first, last };
    if (first <= PAGING_MARGIN_ROWS && hasMoreAbove) onLoadPrevious();
    else if (last >= rows.length - PAGING_MARGIN_ROWS && hasMore) onLoadMore();
  }, [rows, first, last, isLoading, hasMore, hasMoreAbove, onLoadMore, onLoadPrevious]);
}
