import { defaultRangeExtractor, useVirtualizer, type Range } from '@tanstack/react-virtual';
import {
  createContext,
  useCallback,
  useContext,
  useLayoutEffect,
  useRef,
  useState,
  type FocusEvent,
  type Key,
  type ReactNode,
  type RefObject,
} from 'react';
import { cx } from '@/ui/cx';

/** The scrolling body of a panel (the sidebar, the inspector), with which its long lists scroll. */
export const RowsScroller = createContext<HTMLElement | null>(null);

/** Rows beyond the edges of the view that are built ahead, so that a scroll or a Tab finds them ready. */
const OVERSCAN = 10;

/**
 * Where `list` begins within `scroller`'s content. Anything above it that opens or closes changes the height of the
 * scroller's content, so that is when it is measured again.
 */
function useOffsetWithin(scroller: HTMLElement | null, list: RefObject<HTMLElement | null>) {
  const [offset, setOffset] = useState(0);
  useLayoutEffect(() => {
    const element = list.current;
    if (!scroller || !element) return;
    const measure = () =>
      setOffset(element.getBoundingClientRect().top - scroller.getBoundingClientRect().top + scroller.scrollTop);
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(scroller.firstElementChild ?? scroller);
    return () => observer.disconnect();
  }, [scroller, list]);
  return offset;
}

interface Props<Item> {
  /** The same list until its items change, since their places are measured anew with each new one. */
  items: readonly Item[];
  /** A function that stays the same, such as one of the module's own. */
  keyOf: (item: Item) => Key;
  /** The height of a row as it is usually built, in CSS pixels; each built row is measured as it is. */
  rowHeight: number;
  /** Given, the rows scroll within a box of this height; otherwise with the panel. */
  maxHeight?: number;
  children: (item: Item) => ReactNode;
}

/**
 * A long list of a panel's rows, of which only those in view and a few beyond exist on the page. The row that holds
 * the focus stays, so that the keyboard never loses its place, and a row grows with what it shows below itself.
 */
export function WindowedRows<Item>({ items, keyOf, rowHeight, maxHeight, children: renderRow }: Props<Item>) {
  const panel = useContext(RowsScroller);
  const withPanel = maxHeight === undefined && panel !== null;
  const own = useRef<HTMLDivElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const margin = useOffsetWithin(withPanel ? panel : null, list);
  const [focusedKey, setFocusedKey] = useState<Key | null>(null);
  const keyAt = useCallback((index: number) => keyOf(items[index]!), [items, keyOf]);
  const count = items.length;

  function keepFocused(range: Range): number[] {
    const shown = defaultRangeExtractor(range);
    if (focusedKey === null) return shown;
    let focused = 0;
    while (focused < count && keyAt(focused) !== focusedKey) focused++;
    return focused === count || shown.includes(focused) ? shown : [...shown, focused].sort((a, b) => a - b);
  }

  // oxlint-disable-next-line react/incompatible-library -- nothing here is memoised on the virtualiser
  const virtualizer = useVirtualizer({
    count,
    getScrollElement: () => (withPanel ? panel : own.current),
    getItemKey: keyAt,
    estimateSize: () => rowHeight,
    scrollMargin: withPanel ? margin : 0,
    rangeExtractor: keepFocused,
    overscan: OVERSCAN,
  });

  const rowOf = (target: EventTarget) => (target as Element).closest<HTMLElement>('[data-index]');
  function onFocus({ target }: FocusEvent) {
    const index = Number(rowOf(target)?.dataset.index ?? NaN);
    if (!Number.isNaN(index)) setFocusedKey(keyAt(index));
  }
  function onBlur({ relatedTarget }: FocusEvent) {
    if (!(relatedTarget instanceof Node && list.current?.contains(relatedTarget))) setFocusedKey(null);
  }

  const { scrollMargin } = virtualizer.options;
  return (
    <div ref={own} className={cx(maxHeight !== undefined && 'overflow-y-auto')} style={{ maxHeight }}>
      <div
        ref={list}
        className="relative"
        style={{ height: virtualizer.getTotalSize() }}
        onFocus={onFocus}
        onBlur={onBlur}
      >
        {virtualizer.getVirtualItems().map(({ index, key, start }) => (
          <div
            key={key}
            data-index={index}
            ref={virtualizer.measureElement}
            className="absolute inset-x-0"
            style={{ top: start - scrollMargin }}
          >
            {renderRow(items[index]!)}
          </div>
        ))}
      </div>
    </div>
  );
}
