import { memo, useEffect, useMemo, useRef, useState } from 'react';
import type { TimelineBucket } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { FOCUS_RING, MUTED_TEXT } from '@/ui/styles';
import { useStableCallbacks } from '@/ui/useStableCallback';

/** For this long after a jump, scrolling is taken to be the jump's own. */
const JUMP_GUARD_MS = 600;

const ENTRY = `block w-full cursor-pointer rounded-md tabular-nums hover:bg-stone-500/10 ${FOCUS_RING}`;
const CURRENT = 'font-bold text-indigo-600 dark:text-indigo-300';

/** The month that was jumped to. It counts as the current one until the user scrolls on or the list starts anew. */
export function useJumpTarget(onJump: Props['onJump'], restartSeq: number) {
  const [jump, setJump] = useState<{ bucket: TimelineBucket; arrivesAs: number } | null>(null);
  const guardedUntil = useRef(0);
  const actions = useStableCallbacks({
    jumpTo(bucket: TimelineBucket) {
      guardedUntil.current = performance.now() + JUMP_GUARD_MS;
      setJump({ bucket, arrivesAs: restartSeq + 1 });
      onJump(bucket);
    },
    onScroll() {
      if (performance.now() >= guardedUntil.current) setJump(null);
    },
  });
  return { target: jump && restartSeq <= jump.arrivesAs ? jump.bucket : null, ...actions };
}

function groupByYear(buckets: TimelineBucket[]): [number, TimelineBucket[]][] {
  const groups = new Map<number, TimelineBucket[]>();
  for (const bucket of buckets) groups.set(bucket.year, [...(groups.get(bucket.year) ?? []), bucket]);
  return [...groups];
}

function MonthButton(props: { bucket: TimelineBucket; current: boolean; onJump: Props['onJump'] }) {
  const { t, formatMonthShort, formatMonthLong } = useI18n();
  const { year, month, count } = props.bucket;
  return (
    <button
      type="button"
      aria-current={props.current || undefined}
      title={`${formatMonthLong(month)} ${year} (${t('grid.filesCount', count)})`}
      className={cx(ENTRY, 'py-0.5 pl-3 text-left text-[11px]', props.current ? CURRENT : MUTED_TEXT)}
      onClick={() => props.onJump(props.bucket)}
    >
      <span className="mr-1.5 inline-block size-1 rounded-full bg-current align-middle" />
      {formatMonthShort(month)}
    </button>
  );
}

interface Props {
  buckets: TimelineBucket[];
  /** The current position. */
  year: number;
  month: number | null;
  onJump: (bucket: TimelineBucket) => void;
}

/** The years at the grid's right edge, with the months of the current or the hovered one. */
export const JumpList = memo(function JumpList({ buckets, year, month, onJump }: Props) {
  const { t } = useI18n();
  const list = useRef<HTMLElement>(null);
  const groups = useMemo(() => groupByYear(buckets), [buckets]);
  const [hoveredYear, setHoveredYear] = useState<number | null>(null);
  const expandedYear = hoveredYear ?? year;

  useEffect(() => {
    if (hoveredYear !== null) return;
    const current = [...list.current!.querySelectorAll('[aria-current]')].at(-1);
    current?.scrollIntoView({ block: 'nearest' });
  }, [year, month, hoveredYear]);

  return (
    <nav
      ref={list}
      className="absolute top-4 right-2 max-h-[calc(100%-2rem)] w-[74px] divide-y divide-subtle overflow-y-auto px-1.5 select-none [&::-webkit-scrollbar]:hidden"
      onPointerLeave={() => setHoveredYear(null)}
    >
      {groups.map(([groupYear, months]) => (
        <div key={groupYear} className="py-1" onPointerEnter={() => setHoveredYear(groupYear)}>
          <button
            type="button"
            aria-current={groupYear === year || undefined}
            title={t('grid.jumpToYear', { year: groupYear })}
            className={cx(
              ENTRY,
              'py-1 text-[12px]',
              groupYear === year ? CURRENT : groupYear === expandedYear ? 'font-semibold' : MUTED_TEXT,
            )}
            onClick={() => onJump(months[0]!)}
          >
            {groupYear}
          </button>
          {groupYear === expandedYear &&
            months.map((bucket) => (
              <MonthButton
                key={bucket.month}
                bucket={bucket}
                current={groupYear === year && bucket.month === month}
                onJump={onJump}
              />
            ))}
        </div>
      ))}
    </nav>
  );
});
