import { useVirtualizer } from '@tanstack/react-virtual';
import { Columns2 } from 'lucide-react';
import { useCallback, useMemo, useRef, useSyncExternalStore } from 'react';
import type { Asset, DuplicateGroup } from '@/client/records';
import { MAX_COMPARED } from '@/features/compare/limits';
import { formatBytes } from '@/i18n/format';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { MUTED_TEXT } from '@/ui/styles';
import { DuplicateTile } from './DuplicateTile';
import { rowsOf, type GroupRow } from './groups';

// First guesses; a row is measured once it shows.
const HEADING_HEIGHT = 62;
const TILES_HEIGHT = 218;

/** A group's card is drawn in slices, one for each of its rows. */
const SLICE = 'border-x border-stone-200 bg-white px-4 dark:border-white/10 dark:bg-white/[0.03]';

function onResize(listener: () => void) {
  window.addEventListener('resize', listener);
  return () => window.removeEventListener('resize', listener);
}

function columnCount() {
  if (window.innerWidth >= 768) return 4;
  return window.innerWidth >= 640 ? 3 : 2;
}

interface Props {
  groups: DuplicateGroup[];
  markedIds: ReadonlySet<number>;
  onToggleMark: (id: number) => void;
  onCompareItems: (items: Asset[]) => void;
}

function Heading({ row: { group, groupNumber }, onCompareItems }: { row: GroupRow } & Pick<Props, 'onCompareItems'>) {
  const { t } = useI18n();
  return (
    <div className={cx(SLICE, 'mt-4 flex items-center gap-2 rounded-t-xl border-t py-3 text-[12px]')}>
      <h3 className="font-semibold">{t('dup.groupLabel', group.items.length, { n: groupNumber })}</h3>
      {group.file_size > 0 && (
        <span className={MUTED_TEXT}>
          ({formatBytes(group.file_size)} {t(group.kind === 'exact' ? 'dup.perCopy' : 'dup.total')})
        </span>
      )}
      <Button
        size="xs"
        icon={Columns2}
        className="ml-auto"
        onClick={() => onCompareItems(group.items.slice(0, MAX_COMPARED))}
      >
        {t('tools.compare')}
      </Button>
    </div>
  );
}

/** The groups' cards. One burst may hold thousands of photos, so only the rows in view exist on the page. */
export function GroupList({ groups, markedIds, onToggleMark, onCompareItems }: Props) {
  const columns = useSyncExternalStore(onResize, columnCount);
  const rows = useMemo(() => rowsOf(groups, columns), [groups, columns]);
  const scroller = useRef<HTMLDivElement>(null);
  // oxlint-disable-next-line react/incompatible-library -- nothing here is memoised on the virtualiser
  const virtualizer = useVirtualizer({
    count: rows.length,
    getScrollElement: () => scroller.current,
    getItemKey: useCallback((index: number) => rows[index]!.key, [rows]),
    estimateSize: (index) => (rows[index]!.tiles ? TILES_HEIGHT : HEADING_HEIGHT),
    overscan: 4,
  });

  const tilesOf = ({ tiles, endsGroup }: GroupRow) => (
    <div
      className={cx(SLICE, 'grid gap-3', endsGroup ? 'rounded-b-xl border-b pb-4' : 'pb-3')}
      style={{ gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))` }}
    >
      {tiles?.map((item) => (
        <DuplicateTile
          key={item.id}
          item={item}
          marked={markedIds.has(item.id)}
          onToggle={() => onToggleMark(item.id)}
        />
      ))}
    </div>
  );

  const shown = virtualizer.getVirtualItems();
  return (
    <div ref={scroller} className="min-h-0 overflow-y-auto px-6 pb-4">
      <div style={{ height: virtualizer.getTotalSize(), paddingTop: shown[0]?.start }}>
        {shown.map(({ key, index }) => (
          <div key={key} ref={virtualizer.measureElement} data-index={index} className="flow-root">
            {rows[index]!.tiles ? (
              tilesOf(rows[index]!)
            ) : (
              <Heading row={rows[index]!} onCompareItems={onCompareItems} />
            )}
          </div>
        ))}
      </div>
    </div>
  );
}
