import { Folder } from 'lucide-react';
import { useMemo } from 'react';
import type { FolderNode } from '@/client/records';
import { Nested, Row, ROW_HEIGHT, RowName } from './rows';
import { WindowedRows } from '@/ui/WindowedRows';

/** A longer list scrolls within itself, which also keeps the roots and albums below it within reach. */
const MAX_HEIGHT = 14.5 * ROW_HEIGHT;

const keyOfFolder = (node: FolderNode) => node.rel_dir;

interface Props {
  nodes: FolderNode[] | undefined;
  selectedRelDir: string | null;
  onSelect: (relDir: string) => void;
}

/** The sub-folders of a root. There may be tens of thousands, so only those in view exist on the page. */
export function SubFolderList({ nodes, selectedRelDir, onSelect }: Props) {
  const folders = useMemo(() => nodes?.filter((node) => node.rel_dir !== '') ?? [], [nodes]);
  return (
    <Nested>
      <WindowedRows items={folders} keyOf={keyOfFolder} rowHeight={ROW_HEIGHT} maxHeight={MAX_HEIGHT}>
        {({ rel_dir, asset_count }) => (
          <Row look={rel_dir === selectedRelDir ? 'selected' : 'normal'} className="ring-inset">
            <RowName
              icon={<Folder size={13} className="ml-1 shrink-0 text-stone-400" />}
              title={rel_dir}
              count={asset_count}
              onClick={() => onSelect(rel_dir)}
            >
              {rel_dir}
            </RowName>
          </Row>
        )}
      </WindowedRows>
    </Nested>
  );
}
