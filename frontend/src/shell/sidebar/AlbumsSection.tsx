import { Plus, Trash2 } from 'lucide-react';
import { useMemo } from 'react';
import type { Album } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { IconButton } from '@/ui/Button';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { cx } from '@/ui/cx';
import { MUTED_TEXT, POPOVER, TINT } from '@/ui/styles';
import { idsOf, moveIdToTarget } from '../state/ordering';
import type { View } from '../state/useNavigation';
import { AlbumIcon } from './AlbumIcon';
import { MoveButton, MoveMenu, useMoveMenus } from './MoveMenu';
import {
  COUNT,
  DashedButton,
  Indented,
  ReorderButtons,
  Row,
  RowActions,
  RowChevron,
  RowCount,
  RowName,
  ROW_HEIGHT,
  type RowLook,
} from './rows';
import {
  canMove,
  confirmDeletion,
  groupByParent,
  keyOfRow,
  moveTargets,
  useOpenFlags,
  visibleRows,
  type TreeRow,
} from './tree';
import { useAlbumDrag, type AlbumDragState } from './useAlbumDrag';
import { WindowedRows } from '@/ui/WindowedRows';

export interface AlbumsProps {
  activeView: View;
  albums: Album[];
  selectedAlbumId: number | null;
  onSelectAlbum: (id: number) => void;
  onDeleteAlbum: (id: number) => void;
  onMoveAlbum: (id: number, parentId: number | null) => void;
  onReorderAlbums: (ids: number[]) => void;
  onOpenAlbumModal: (parentId: number | null) => void;
}

function useAlbumTree(props: AlbumsProps) {
  const { albums } = props;
  const folders = useMemo(() => albums.filter((album) => album.is_folder), [albums]);
  const flags = useOpenFlags(true);
  const menus = useMoveMenus('album', albums);

  function moveInto(album: Album, parentId: number | null) {
    props.onMoveAlbum(album.id, parentId);
    if (parentId !== null) flags.open(parentId);
  }
  const moveTo = (album: Album, targetId: number) =>
    props.onReorderAlbums(moveIdToTarget(idsOf(albums), album.id, targetId));

  const dragging = useAlbumDrag(albums, menus.close, (album, target) => {
    if (target === 'top') moveInto(album, null);
    else if (folders.some(({ id }) => id === target)) moveInto(album, target);
    else moveTo(album, target);
  });
  const { isOpen } = flags;
  const groups = useMemo(() => groupByParent(albums, folders), [albums, folders]);
  const rows = useMemo(() => visibleRows(groups, (album) => album.is_folder && isOpen(album.id)), [groups, isOpen]);
  return { ...props, ...dragging, folders, flags, menus, groups, rows, moveInto, moveTo };
}

type Tree = ReturnType<typeof useAlbumTree>;

function lookOf({ id, is_folder }: Album, { drag, activeView, selectedAlbumId }: Tree): RowLook {
  if (drag?.album.id === id) return 'dragged';
  if (drag?.target === id) return is_folder ? 'folderDropTarget' : 'dropTarget';
  return activeView === 'album' && selectedAlbumId === id && !is_folder ? 'selected' : 'normal';
}

function AlbumRow({ row: { node: album, siblings, index }, tree }: { row: TreeRow<Album>; tree: Tree }) {
  const { t } = useI18n();
  const { id, name, is_folder } = album;
  const menu = tree.menus.menuOf(id);
  const childCount = tree.groups.get(id)?.length ?? 0;

  function onNameClick() {
    if (tree.wasDragged()) return;
    if (is_folder) tree.flags.toggle(id);
    else tree.onSelectAlbum(id);
  }

  return (
    <div ref={menu.open ? tree.menus.area : undefined}>
      <Row
        look={lookOf(album, tree)}
        data-album-drop-id={id}
        onPointerDown={(press) => tree.onPointerDown(press, album)}
      >
        {is_folder ? (
          <RowChevron
            data-album-action="true"
            open={tree.flags.isOpen(id)}
            label={name}
            onClick={() => tree.flags.toggle(id)}
          />
        ) : (
          <span className={cx('shrink-0', siblings.some((sibling) => sibling.is_folder) ? 'w-4.5' : 'w-1')} />
        )}
        <RowName
          icon={<AlbumIcon isFolder={is_folder} isSmart={album.is_smart} />}
          className={cx(is_folder && 'font-medium')}
          onClick={onNameClick}
        >
          {name}
        </RowName>
        <RowActions data-album-action="true" pinned={menu.open}>
          {is_folder && (
            <IconButton
              size="xs"
              icon={Plus}
              title={t('album.addSubAlbum')}
              onClick={() => tree.onOpenAlbumModal(id)}
            />
          )}
          {canMove(album, tree.folders, tree.albums) && <MoveButton menu={menu} />}
          {siblings.length > 1 && (
            <ReorderButtons
              index={index}
              count={siblings.length}
              onMove={(step) => tree.moveTo(album, siblings[index + step]!.id)}
            />
          )}
        </RowActions>
        {is_folder ? (
          childCount > 0 && <span className={COUNT}>{childCount}</span>
        ) : (
          <RowCount count={album.asset_count} />
        )}
        <RowActions data-album-action="true">
          <IconButton
            size="xs"
            icon={Trash2}
            title={t('nav.deleteAlbum')}
            onClick={() => confirmDeletion(t('nav.deleteAlbum'), name) && tree.onDeleteAlbum(id)}
          />
        </RowActions>
      </Row>
      {menu.open && (
        <MoveMenu
          menu={menu}
          heading={t('album.moveToFolder')}
          topLevelLabel={t('album.parentNone')}
          parentId={album.parent_id}
          targets={moveTargets(album, tree.folders, tree.albums)}
          onMove={(parentId) => tree.moveInto(album, parentId)}
        />
      )}
    </div>
  );
}

/** The open part of the tree. A library may hold thousands of albums, so only the rows in view exist on the page. */
function AlbumTree({ tree }: { tree: Tree }) {
  return (
    <WindowedRows items={tree.rows} keyOf={keyOfRow} rowHeight={ROW_HEIGHT}>
      {(row) => (
        <Indented depth={row.depth}>
          <AlbumRow row={row} tree={tree} />
        </Indented>
      )}
    </WindowedRows>
  );
}

/** The ghost beside the pointer, and for a nested album the zone that takes it to the top level. */
function DragAids({ drag: { album, x, y, target } }: { drag: AlbumDragState }) {
  const { t } = useI18n();
  return (
    <>
      {album.parent_id !== null && (
        <div
          data-album-drop-root="true"
          className={cx(
            'mt-1.5 rounded-lg border border-dashed p-2 text-center text-[11px]',
            target === 'top' ? TINT.indigo : `border-stone-400/60 ${MUTED_TEXT}`,
          )}
        >
          {t('album.moveOut')}
        </div>
      )}
      <div
        className={cx(
          POPOVER,
          'pointer-events-none fixed z-50 flex items-center gap-2 px-2.5 py-1.5 text-[12px] font-medium',
        )}
        style={{ left: x + 12, top: y + 12 }}
      >
        <AlbumIcon isFolder={album.is_folder} isSmart={album.is_smart} />
        <span className="max-w-[180px] truncate">{album.name}</span>
      </div>
    </>
  );
}

export function AlbumsSection(props: AlbumsProps) {
  const { t } = useI18n();
  const { albums } = props;
  const tree = useAlbumTree(props);
  const addAlbum = () => props.onOpenAlbumModal(null);
  return (
    <CollapsibleSection
      variant="sidebar"
      title={t('nav.albums')}
      badge={albums.length || null}
      defaultOpen={albums.length > 0}
      actions={<IconButton size="sm" icon={Plus} title={t('nav.createAlbum')} onClick={addAlbum} />}
    >
      {albums.length === 0 && (
        <DashedButton icon={Plus} onClick={addAlbum}>
          {t('nav.newAlbum')}
        </DashedButton>
      )}
      <AlbumTree tree={tree} />
      {tree.drag && <DragAids drag={tree.drag} />}
    </CollapsibleSection>
  );
}
