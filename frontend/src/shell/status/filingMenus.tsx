/** The two menus that file the checked assets: into an album, and into an archive folder. */

import { Archive, Folder, FolderArchive, FolderPlus, Plus } from 'lucide-react';
import { useState } from 'react';
import type { Album, ArchiveFolder } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { sortedByPathLabel } from '@/ui/folderTree';
import { Menu, MenuItem } from '@/ui/Menu';
import { SegmentedControl } from '@/ui/SegmentedControl';
import { CAPTION, MUTED_TEXT } from '@/ui/styles';
import { useOutsidePress } from '@/ui/useOutsidePress';
import { BarButton } from './BarButton';

const UPWARDS = 'absolute right-0 bottom-full mb-2.5 w-72';
const LIST = 'max-h-52 overflow-y-auto';

function useMenu() {
  const [open, setOpen] = useState(false);
  const area = useOutsidePress(open, () => setOpen(false));
  const closingWith = (action: () => void) => () => {
    setOpen(false);
    action();
  };
  return [{ open, toggle: () => setOpen(!open), closingWith }, area] as const;
}

export type AlbumMode = 'move' | 'copy';

export interface AlbumMenuProps {
  albums: Album[];
  isManualAlbumView: boolean;
  currentAlbumId: number | null;
  onAddSelectionToAlbum: (albumId: number) => void;
  onMoveSelectionToAlbum: (albumId: number) => void;
  onOpenNewAlbumFromSelection: () => void;
}

export interface AlbumModeProps {
  albumMode: AlbumMode;
  onChangeAlbumMode: (mode: AlbumMode) => void;
}

export function AlbumMenu(props: AlbumMenuProps & AlbumModeProps) {
  const { t, formatNumber } = useI18n();
  const { isManualAlbumView, albumMode, onOpenNewAlbumFromSelection } = props;
  const [menu, area] = useMenu();
  const targets = props.albums.filter(
    (album) => !album.is_smart && !album.is_folder && album.id !== props.currentAlbumId,
  );
  const moving = isManualAlbumView && albumMode === 'move';
  const file = moving ? props.onMoveSelectionToAlbum : props.onAddSelectionToAlbum;
  const heading = moving ? 'album.moveToAlbum' : isManualAlbumView ? 'album.copyToAlbum' : 'inspector.addToAlbum';

  return (
    <div ref={area} className="relative flex">
      <BarButton
        icon={FolderPlus}
        label={t('status.album')}
        tone={menu.open && 'indigo'}
        onClick={targets.length === 0 && !isManualAlbumView ? onOpenNewAlbumFromSelection : menu.toggle}
      />
      {menu.open && (
        <Menu className={UPWARDS}>
          {isManualAlbumView && (
            <SegmentedControl<AlbumMode>
              label={t('status.album')}
              className="m-1"
              value={albumMode}
              options={[
                { value: 'move', label: t('album.modeMove') },
                { value: 'copy', label: t('album.modeCopy') },
              ]}
              onChange={props.onChangeAlbumMode}
            />
          )}
          <div className={`${CAPTION} px-2.5 py-1.5`}>{t(heading)}</div>
          <div className={`${LIST} mb-1 border-b border-subtle pb-1`}>
            {targets.map(({ id, name, asset_count }) => (
              <MenuItem
                key={id}
                icon={Folder}
                detail={formatNumber(asset_count)}
                onClick={menu.closingWith(() => file(id))}
              >
                {name}
              </MenuItem>
            ))}
            {targets.length === 0 && <p className={`px-2.5 py-1.5 ${MUTED_TEXT}`}>{t('album.noOtherAlbums')}</p>}
          </div>
          <MenuItem icon={Plus} onClick={menu.closingWith(onOpenNewAlbumFromSelection)}>
            {t('nav.newAlbum')}
          </MenuItem>
        </Menu>
      )}
    </div>
  );
}

export interface ArchiveFolderMenuProps {
  archiveFolders: ArchiveFolder[];
  /** Null is the archive's top level. */
  onAssignSelectionToArchiveFolder: (folderId: number | null) => void;
}

export function ArchiveFolderMenu({ archiveFolders, onAssignSelectionToArchiveFolder }: ArchiveFolderMenuProps) {
  const { t, formatNumber } = useI18n();
  const [menu, area] = useMenu();
  const assignTo = (folderId: number | null) => menu.closingWith(() => onAssignSelectionToArchiveFolder(folderId));
  return (
    <div ref={area} className="relative flex">
      <BarButton
        icon={FolderArchive}
        label={t('archive.assignFolder')}
        tone={menu.open && 'amber'}
        onClick={menu.toggle}
      />
      {menu.open && (
        <Menu heading={t('archive.assignFolder')} className={UPWARDS}>
          <div className={LIST}>
            <MenuItem icon={Archive} onClick={assignTo(null)}>
              {t('archive.rootFolder')}
            </MenuItem>
            {sortedByPathLabel(archiveFolders).map(({ node, label }) => (
              <MenuItem key={node.id} icon={Folder} detail={formatNumber(node.asset_count)} onClick={assignTo(node.id)}>
                {/* Wrapped, since it is the end of a path that tells it from its parent. */}
                <span className="wrap-break-word whitespace-normal">{label}</span>
              </MenuItem>
            ))}
          </div>
        </Menu>
      )}
    </div>
  );
}
