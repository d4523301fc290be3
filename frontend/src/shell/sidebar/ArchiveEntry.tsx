import { Archive, Folder, Plus, Trash2 } from 'lucide-react';
import { useMemo, useState } from 'react';
import type { ArchiveFolder } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { IconButton } from '@/ui/Button';
import type { View } from '../state/useNavigation';
import { MoveButton, MoveMenu, useMoveMenus } from './MoveMenu';
import { Indented, Row, RowActions, RowChevron, RowCount, RowName, ROW_HEIGHT } from './rows';
import { canMove, confirmDeletion, groupByParent, keyOfRow, moveTargets, useOpenFlags, visibleRows } from './tree';
import { ViewEntry } from './ViewEntry';
import { WindowedRows } from '@/ui/WindowedRows';

export interface ArchiveProps {
  activeView: View;
  totalArchived: number;
  archiveFolders: ArchiveFolder[];
  selectedArchiveFolderId: number | null;
  onSelectArchiveFolder: (id: number | null) => void;
  onOpenArchiveFolderModal: (parentId: number | null) => void;
  onMoveArchiveFolder: (id: number, parentId: number | null) => void;
  onDeleteArchiveFolder: (id: number) => void;
}

interface Tree extends ArchiveProps {
  groups: Map<number | null, ArchiveFolder[]>;
  flags: ReturnType<typeof useOpenFlags>;
  menus: ReturnType<typeof useMoveMenus>;
}

function FolderRow({ folder, tree }: { folder: ArchiveFolder; tree: Tree }) {
  const { t } = useI18n();
  const { id, name } = folder;
  const menu = tree.menus.menuOf(id);
  const { archiveFolders: all, flags } = tree;

  function addSubFolder() {
    flags.open(id);
    tree.onOpenArchiveFolderModal(id);
  }

  return (
    <div ref={menu.open ? tree.menus.area : undefined}>
      <Row look={tree.activeView === 'archive' && tree.selectedArchiveFolderId === id ? 'selected' : 'normal'}>
        {tree.groups.has(id) ? (
          <RowChevron open={flags.isOpen(id)} label={name} onClick={() => flags.toggle(id)} />
        ) : (
          <span className="w-4.5 shrink-0" />
        )}
        <RowName
          icon={<Folder size={14} className="shrink-0 fill-current/20 text-amber-500" />}
          onClick={() => tree.onSelectArchiveFolder(id)}
        >
          {name}
        </RowName>
        <RowActions pinned={menu.open}>
          <IconButton size="xs" icon={Plus} title={t('archive.newSubFolder')} onClick={addSubFolder} />
          {canMove(folder, all, all) && <MoveButton menu={menu} />}
          <IconButton
            size="xs"
            icon={Trash2}
            title={t('archive.deleteFolder')}
            onClick={() => confirmDeletion(t('archive.deleteFolder'), name) && tree.onDeleteArchiveFolder(id)}
          />
        </RowActions>
        {folder.asset_count > 0 && <RowCount count={folder.asset_count} />}
      </Row>
      {menu.open && (
        <MoveMenu
          menu={menu}
          topLevelLabel={t('archive.rootFolder')}
          parentId={folder.parent_id}
          targets={moveTargets(folder, all, all)}
          onMove={(parentId) => tree.onMoveArchiveFolder(id, parentId)}
        />
      )}
    </div>
  );
}

/** The open part of the tree, one step in from the Archive entry; only the rows in view exist on the page. */
function FolderTree({ tree }: { tree: Tree }) {
  const { groups } = tree;
  const { isOpen } = tree.flags;
  const rows = useMemo(() => visibleRows(groups, (folder) => isOpen(folder.id)), [groups, isOpen]);
  return (
    <WindowedRows items={rows} keyOf={keyOfRow} rowHeight={ROW_HEIGHT}>
      {(row) => (
        <Indented depth={row.depth + 1}>
          <FolderRow folder={row.node} tree={tree} />
        </Indented>
      )}
    </WindowedRows>
  );
}

/** The Archive entry with the tree of its folders. */
export function ArchiveEntry(props: ArchiveProps) {
  const { t } = useI18n();
  const { archiveFolders, totalArchived } = props;
  const [open, setOpen] = useState(true);
  const groups = useMemo(() => groupByParent(archiveFolders, archiveFolders), [archiveFolders]);
  const tree = { ...props, groups, flags: useOpenFlags(true), menus: useMoveMenus('archive', archiveFolders) };
  const inArchive = props.activeView === 'archive';

  function addFolder() {
    setOpen(true);
    props.onOpenArchiveFolderModal(null);
  }

  return (
    <>
      <ViewEntry
        icon={Archive}
        label={t('nav.archive')}
        accent="amber"
        active={inArchive && props.selectedArchiveFolderId === null}
        iconLit={inArchive}
        onClick={() => props.onSelectArchiveFolder(null)}
        before={
          archiveFolders.length > 0 && (
            <RowChevron open={open} label={t('nav.archive')} onClick={() => setOpen(!open)} />
          )
        }
        after={
          <>
            <IconButton size="xs" icon={Plus} title={t('archive.newFolder')} onClick={addFolder} />
            {totalArchived > 0 && <RowCount count={totalArchived} />}
          </>
        }
      />
      {open && archiveFolders.length > 0 && <FolderTree tree={tree} />}
    </>
  );
}
