import { useVirtualizer } from '@tanstack/react-virtual';
import { Folder } from 'lucide-react';
import { useMemo, useRef } from 'react';
import type { FolderNode } from '@/client/records';
import { Nested, Row, ROW_HEIGHT, RowName } from './rows';

/** A longer list scrolls within itself, which also keeps the roots and albums below it within reach. */
const MAX_HEIGHT = 14.5 * ROW_HEIGHT;

interface Props {
  nodes: FolderNode[] | undefined;
  selectedRelDir: string | null;
  onSelect: (relDir: string) => void;
}

/** The sub-folders of a root. There may be tens of thousands, so only those in view exist on the page. */
export function SubFolderList({ nodes, selectedRelDir, onSelect }: Props) {
  const folders = useMemo(() => nodes?.filter((node) => node.rel_dir !== '') ?? [], [nodes]);
  const scroller = useRef<HTMLDivElement>(null);
  // oxlint-disable-next-line react/incompatible-library -- nothing here is memoised on the virtualiser
  const virtualizer = useVirtualizer({
    count: folders.length,
    getScrollElement: () => scroller.current,
    estimateSize: () => ROW_HEIGHT,
    overscan: 8,
  });

  return (
    <Nested>
      <div ref={scroller} className="overflow-y-auto" style={{ maxHeight: MAX_HEIGHT }}>
        <div className="relative" style={{ height: virtualizer.getTotalSize() }}>
          {virtualizer.getVirtualItems().map(({ index, start }) => {
            const { rel_dir, asset_count } = folders[index]!;
            return (
              <Row
                key={rel_dir}
                look={rel_dir === selectedRelDir ? 'selected' : 'normal'}
                className="absolute inset-x-0 ring-inset"
                style={{ top: start }}
              >
                <RowName
                  icon={<Folder size={13} className="ml-1 shrink-0 text-stone-400" />}
                  title={rel_dir}
                  count={asset_count}
                  onClick={() => onSelect(rel_dir)}
                >
                  {rel_dir}
                </RowName>
              </Row>
            );
          })}
        </div>
      </div>
    </Nested>
  );
}
