import { defaultRangeExtractor, useVirtualizer } from '@tanstack/react-virtual';
import { useLayoutEffect, useRef, useState } from 'react';
import type { Person } from '@/client/records';
import { columnsFor } from './columns';
import { PersonCard } from './PersonCard';
import type { People } from './usePeople';

const ROW_HEIGHT = 248;
const SIDE_ROOM = 48;
const UNMEASURED_WIDTH = 1080;

/** The content's width, and how far below the top of the scrolling area the grid begins. */
function useGridPlace(scroller: HTMLElement | null) {
  const grid = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState({ width: UNMEASURED_WIDTH, top: 0 });

  useLayoutEffect(() => {
    if (!scroller) return;
    const observer = new ResizeObserver(() => {
      // A hidden view has no size, and keeps its rows for the next visit.
      if (grid.current && scroller.clientWidth > 0)
        setPlace({ width: scroller.clientWidth - SIDE_ROOM, top: grid.current.offsetTop });
    });
    // The content grows and shrinks with the bars above the grid.
    for (const element of [scroller, ...scroller.children]) observer.observe(element);
    return () => observer.disconnect();
  }, [scroller]);

  return { grid, ...place };
}

interface Props {
  persons: Person[];
  people: People;
  /** The positioned area that scrolls. */
  scroller: HTMLElement | null;
}

/** Renders only the rows in and near the visible part. */
export function PeopleGrid({ persons, people, scroller }: Props) {
  const { grid, width, top } = useGridPlace(scroller);
  const columns = columnsFor(width);
  const editedRow = Math.floor(persons.findIndex(({ id }) => id === people.editor?.personId) / columns);
  // oxlint-disable-next-line react/incompatible-library -- nothing here is memoised on the virtualiser
  const virtualizer = useVirtualizer({
    count: Math.ceil(persons.length / columns),
    getScrollElement: () => scroller,
    estimateSize: () => ROW_HEIGHT,
    overscan: 3,
    scrollMargin: top,
    // A name field that goes and comes back with the focus makes the web view scroll, so its row stays.
    rangeExtractor(range) {
      const rows = defaultRangeExtractor(range);
      return editedRow < 0 || rows.includes(editedRow) ? rows : [...rows, editedRow].sort((a, b) => a - b);
    },
  });

  return (
    <div ref={grid} className="relative" style={{ height: virtualizer.getTotalSize() }}>
      {virtualizer.getVirtualItems().map(({ index }) => (
        <div
          key={index}
          className="absolute inset-x-0 grid gap-[20px]"
          style={{ top: index * ROW_HEIGHT, gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))` }}
        >
          {persons.slice(index * columns, (index + 1) * columns).map((person) => (
            <PersonCard key={person.id} person={person} people={people} />
          ))}
        </div>
      ))}
    </div>
  );
}
