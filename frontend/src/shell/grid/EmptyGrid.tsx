import { Archive, Calendar, Folder, FolderPlus, Image, RotateCcw } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { MUTED_TEXT, TINT } from '@/ui/styles';

const MESSAGES = {
  onboarding: { Mark: Image, tone: 'indigo', texts: 'grid.empty' },
  filtered: { Mark: Image, tone: 'stone', texts: 'grid.filteredEmpty' },
  archive: { Mark: Archive, tone: 'amber', texts: 'grid.archiveEmpty' },
  album: { Mark: Folder, tone: 'emerald', texts: 'grid.albumEmpty' },
  smart_album: { Mark: Folder, tone: 'orange', texts: 'grid.smartAlbumEmpty' },
} as const;

export type EmptyContext = keyof typeof MESSAGES;

export interface EmptyGridProps {
  emptyContext: EmptyContext;
  onOpenRootModal: () => void;
  onGoToTimeline: () => void;
  /** Given only while there is something to reset. */
  onResetFilters?: () => void;
}

function actionOf({ emptyContext, onOpenRootModal, onGoToTimeline, onResetFilters }: EmptyGridProps) {
  if (emptyContext === 'archive') return null;
  if (emptyContext === 'onboarding')
    return { icon: FolderPlus, label: 'grid.emptyAction', run: onOpenRootModal } as const;
  if (emptyContext === 'filtered' && onResetFilters) {
    return { icon: RotateCcw, label: 'filter.reset', run: onResetFilters } as const;
  }
  return { icon: Calendar, label: 'grid.goToTimeline', run: onGoToTimeline } as const;
}

/** Says why the grid is empty and offers the way on. */
export function EmptyGrid(props: EmptyGridProps) {
  const { t } = useI18n();
  const { Mark, tone, texts } = MESSAGES[props.emptyContext];
  const action = actionOf(props);
  return (
    <div className="absolute inset-0 flex flex-col items-center justify-center overflow-hidden p-8 text-center">
      <span className={cx('flex size-20 shrink-0 items-center justify-center rounded-3xl border', TINT[tone])}>
        <Mark size={32} strokeWidth={1.5} />
      </span>
      <h2 className="mt-5 text-xl font-semibold tracking-tight">{t(`${texts}Title`)}</h2>
      <p className={cx('mt-2 max-w-md text-[13px] leading-relaxed', MUTED_TEXT)}>{t(`${texts}Desc`)}</p>
      {action && (
        <Button variant="primary" icon={action.icon} className="mt-6" onClick={() => action.run()}>
          {t(action.label)}
        </Button>
      )}
    </div>
  );
}
