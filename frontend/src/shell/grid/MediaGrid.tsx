import { memo, useMemo, useRef } from 'react';
import type { Asset, TimelineBucket } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { MUTED_TEXT } from '@/ui/styles';
import { EmptyGrid, type EmptyGridProps } from './EmptyGrid';
import { layOut, metricsFor, TOP_PADDING, windowRows, type Density, type GridRow } from './gridLayout';
import { positionAt, renderedRange } from './gridPosition';
import { JumpList, useJumpTarget } from './JumpList';
import { SectionHeader } from './SectionHeader';
import { Tile, type TileActions } from './Tile';
import { useLeap, usePaging, useScrollTop, useViewportSize, type Paging } from './useGridScroll';

/** Two tiles need this much. Where the jump list would leave less, it gives way. */
const MIN_WIDTH = 320;
const SIDE_PADDING = 21;
const PADDING_BESIDE_JUMP_LIST = 84;

interface Props extends Paging, TileActions, EmptyGridProps {
  items: Asset[];
  total: number;
  /** The position of the first item among all `total`. */
  windowOffset: number;
  /** The position among all `total` at which the month of the first item begins. */
  monthStart: number;
  buckets: TimelineBucket[];
  density: Density;
  groupByDate: boolean;
  selectedAssetId: number | null;
  checkedIds: ReadonlySet<number>;
  /** Rises when items were put in front or let go of there: the grid keeps its place. */
  prependSeq: number;
  /** Rises when the items start somewhere else: the grid returns to its top. */
  restartSeq: number;
  onToggleCheckedBatch: (ids: number[], checked: boolean) => void;
  onJump: (bucket: TimelineBucket) => void;
}

function useLayout({ items, buckets, groupByDate, density, windowOffset, monthStart }: Props, width: number) {
  const { columns, tileSize, gap } = metricsFor(width, density);
  const rows = useMemo(
    () => windowRows({ items, buckets, groupByDate, windowOffset, monthStart }, columns),
    [items, buckets, groupByDate, columns, windowOffset, monthStart],
  );
  return useMemo(() => layOut(rows, { columns, tileSize, gap }), [rows, columns, tileSize, gap]);
}

/** Thumbnails under year and month headers. Only the rows near the viewport exist on the page. */
export const MediaGrid = memo(function MediaGrid(props: Props) {
  const { items, total, buckets, checkedIds, isLoading } = props;
  const { t, formatNumber } = useI18n();
  const scroller = useRef<HTMLDivElement>(null);
  const isEmpty = !isLoading && total === 0;
  const viewport = useViewportSize(scroller);
  const room = viewport.width - SIDE_PADDING;
  const hasJumpList = buckets.length > 0 && !isEmpty && room - PADDING_BESIDE_JUMP_LIST >= MIN_WIDTH;
  const paddingRight = hasJumpList ? PADDING_BESIDE_JUMP_LIST : SIDE_PADDING;

  const layout = useLayout(props, Math.max(MIN_WIDTH, room - paddingRight));
  const [scrollTop, setScrollTop] = useScrollTop(scroller, layout, props.prependSeq, props.restartSeq);
  const [leapt, onLeap] = useLeap(scrollTop, viewport.height);
  const near = renderedRange(layout, scrollTop, viewport.height);
  const { first, last } = leapt ? renderedRange(layout, scrollTop, viewport.height, 0) : near;
  const jump = useJumpTarget(props.onJump, props.restartSeq);
  usePaging(layout, near.first, near.last, props);

  // The tiles of all rows are siblings, keyed by asset: one that moves to another row keeps its loaded picture.
  function elementsOf(row: GridRow, top: number) {
    if (row.kind !== 'tiles') {
      return (
        <SectionHeader
          key={row.key}
          row={row}
          top={top}
          checkedIds={checkedIds}
          onToggle={props.onToggleCheckedBatch}
        />
      );
    }
    return row.items.map((asset, index) => (
      <Tile
        key={asset.id}
        asset={asset}
        top={top}
        left={(row.firstColumn + index) * (layout.tileSize + layout.gap)}
        size={layout.tileSize}
        focused={asset.id === props.selectedAssetId}
        checked={checkedIds.has(asset.id)}
        anyChecked={checkedIds.size > 0}
        onSelectAsset={props.onSelectAsset}
        onOpenLightbox={props.onOpenLightbox}
        onToggleChecked={props.onToggleChecked}
      />
    ));
  }

  const position = hasJumpList ? (jump.target ?? positionAt(layout, scrollTop)) : null;
  return (
    <div className="relative min-h-0 flex-1">
      <div
        ref={scroller}
        data-media-grid
        className="absolute inset-0 overflow-x-hidden overflow-y-scroll outline-none select-none"
        style={{ paddingTop: TOP_PADDING, paddingLeft: SIDE_PADDING, paddingRight }}
        onScroll={(event) => {
          onLeap(event.currentTarget.scrollTop);
          setScrollTop(event.currentTarget.scrollTop);
          jump.onScroll();
        }}
      >
        <div className="relative" style={{ height: layout.tops.at(-1) }}>
          {layout.rows.slice(first, last + 1).flatMap((row, index) => elementsOf(row, layout.tops[first + index]!))}
        </div>
        {props.hasMore && (
          <p className={`pt-2 pb-6 text-center text-[12px] ${MUTED_TEXT}`}>
            {t('grid.loadingMore', { loaded: formatNumber(items.length), total: formatNumber(total) })}
          </p>
        )}
      </div>
      {hasJumpList && (
        <JumpList
          buckets={buckets}
          year={position?.year ?? buckets[0]!.year}
          month={position?.month ?? null}
          onJump={jump.jumpTo}
        />
      )}
      {isEmpty && <EmptyGrid {...props} />}
    </div>
  );
});
