import {
  Archive,
  ArchiveRestore,
  CalendarClock,
  Clapperboard,
  Columns2,
  Film,
  FolderInput,
  FolderMinus,
  Lock,
  Printer,
  Share2,
  Trash2,
  X,
} from 'lucide-react';
import { MAX_COMPARED } from '@/features/compare/limits';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { BarButton, useCompactRow } from './BarButton';
import {
  AlbumMenu,
  ArchiveFolderMenu,
  type AlbumMenuProps,
  type AlbumModeProps,
  type ArchiveFolderMenuProps,
} from './filingMenus';

export interface SelectionBarProps extends AlbumMenuProps, ArchiveFolderMenuProps {
  checkedCount: number;
  checkedVideoCount: number;
  slideshowEnabled: boolean;
  albumsEnabled: boolean;
  archiveConverterEnabled: boolean;
  isArchiveView: boolean;
  canMoveFiles: boolean;
  canDeleteFiles: boolean;
  onOpenSlideshow: () => void;
  onOpenExport: () => void;
  onOpenCompare: () => void;
  onOpenMetadataEdit: () => void;
  onOpenContactSheet: () => void;
  onRemoveSelectionFromAlbum: () => void;
  onArchiveSelection: () => void;
  onOpenBatchConverter: () => void;
  onOpenMoveModal: () => void;
  onOpenDeleteModal: () => void;
  onClearSelection: () => void;
}

const Separator = () => <span className="mx-0.5 h-4 w-px bg-stone-500/25" />;

/** The actions that touch the original files. */
function FileButtons({ canMoveFiles, canDeleteFiles, onOpenMoveModal, onOpenDeleteModal }: SelectionBarProps) {
  const { t } = useI18n();
  return (
    <>
      <BarButton
        icon={canMoveFiles ? FolderInput : Lock}
        label={t('status.moveFiles')}
        title={t(canMoveFiles ? 'status.moveFilesTitle' : 'status.moveFilesDisabledRo')}
        disabled={!canMoveFiles}
        onClick={onOpenMoveModal}
      />
      <BarButton
        tone="rose"
        icon={canDeleteFiles ? Trash2 : Lock}
        label={t('status.deleteFiles')}
        title={t(canDeleteFiles ? 'status.deleteFilesTitle' : 'status.deleteFilesDisabledRo')}
        disabled={!canDeleteFiles}
        onClick={onOpenDeleteModal}
      />
    </>
  );
}

/** What can be done with the checked assets. */
export function SelectionBar(props: SelectionBarProps & AlbumModeProps) {
  const { t, formatNumber } = useI18n();
  const { checkedCount, checkedVideoCount, isArchiveView } = props;
  return (
    <div ref={useCompactRow()} role="toolbar" className="flex shrink-0 items-center gap-1">
      <span className="mr-1 font-semibold text-emerald-700 dark:text-emerald-400">
        {t('status.checked', { count: formatNumber(checkedCount) })}
      </span>
      {props.slideshowEnabled && (
        <BarButton icon={Clapperboard} label={t('header.slideshow')} onClick={props.onOpenSlideshow} />
      )}
      <BarButton icon={Share2} label={t('status.export')} onClick={props.onOpenExport} />
      {checkedCount >= 2 && checkedCount <= MAX_COMPARED && (
        <BarButton icon={Columns2} label={t('tools.compare')} onClick={props.onOpenCompare} />
      )}
      <BarButton icon={CalendarClock} label={t('tools.dateGps')} onClick={props.onOpenMetadataEdit} />
      <BarButton icon={Printer} label={t('tools.printPdf')} onClick={props.onOpenContactSheet} />
      {props.albumsEnabled && <AlbumMenu {...props} />}
      {props.isManualAlbumView && (
        <BarButton icon={FolderMinus} label={t('status.removeFromAlbum')} onClick={props.onRemoveSelectionFromAlbum} />
      )}
      <BarButton
        icon={isArchiveView ? ArchiveRestore : Archive}
        label={t(isArchiveView ? 'status.unarchive' : 'status.archive')}
        onClick={props.onArchiveSelection}
      />
      {props.archiveFolders.length > 0 && <ArchiveFolderMenu {...props} />}
      {props.archiveConverterEnabled && checkedVideoCount > 0 && (
        <Button size="xs" tone="violet" icon={Film} onClick={props.onOpenBatchConverter}>
          {t('status.videoCount', checkedVideoCount)}
        </Button>
      )}
      <Separator />
      <FileButtons {...props} />
      <Separator />
      <Button size="xs" variant="ghost" icon={X} onClick={props.onClearSelection}>
        {t('status.clearSelection')}
      </Button>
    </div>
  );
}
