import { FolderPlus } from 'lucide-react';
import type { Root, ScanProgress } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Modal } from '@/ui/Modal';
import { ErrorBox, Notice } from '@/ui/Notice';
import { CAPTION, MUTED_TEXT } from '@/ui/styles';
import { LinkCard } from './LinkCard';
import { RootCard } from './RootCard';
import { ScanProgressCard, ScanSummaryCard } from './scanCards';
import { UnlinkConfirm } from './UnlinkConfirm';
import { useFolderManager } from './useFolderManager';

interface Props {
  roots: Root[];
  scanProgress: ScanProgress;
  onToggleScanPause: () => void;
  /** The library has changed and should be loaded again. */
  onChanged: () => void;
  onClose: () => void;
}

/** Links folders as roots of the library and manages the linked ones. */
export function FolderManagerDialog({ roots, scanProgress, onToggleScanPause, onChanged, onClose }: Props) {
  const { t } = useI18n();
  const manager = useFolderManager(scanProgress, onChanged);
  const { finishedScan, notice, unlinkAsked } = manager;
  return (
    <Modal
      icon={FolderPlus}
      title={t('folders.title')}
      subtitle={t('folders.subtitle')}
      className="max-h-[88vh] max-w-2xl"
      closeOnEscape={false}
      onClose={onClose}
    >
      {scanProgress.is_scanning && <ScanProgressCard progress={scanProgress} onTogglePause={onToggleScanPause} />}
      {finishedScan && <ScanSummaryCard scan={finishedScan} onClose={manager.clearSummary} />}
      <LinkCard manager={manager} />
      <ErrorBox error={manager.error} />
      {notice && !scanProgress.is_scanning && !finishedScan && (
        <Notice tone="emerald" role="status">
          {notice}
        </Notice>
      )}
      <section className="space-y-2.5 pt-1">
        <h3 className={CAPTION}>{t('folders.currentLinked', { count: roots.length })}</h3>
        {roots.length === 0 && (
          <p
            className={`rounded-xl border border-dashed border-stone-400/50 p-5 text-center text-[12px] ${MUTED_TEXT}`}
          >
            {t('folders.noneLinked')}
          </p>
        )}
        {roots.map((root) => (
          <RootCard key={root.id} root={root} manager={manager} />
        ))}
      </section>
      {unlinkAsked && (
        <UnlinkConfirm
          root={unlinkAsked}
          onConfirm={() => manager.unlink(unlinkAsked)}
          onCancel={manager.cancelUnlink}
        />
      )}
    </Modal>
  );
}
