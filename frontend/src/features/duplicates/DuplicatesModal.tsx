import { Archive, CircleCheck, Copy, LoaderCircle, Trash2, WandSparkles } from 'lucide-react';
import type { ReactNode } from 'react';
import type { Asset, DuplicateKind, Root } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { idsOf } from '@/shell/state/ordering';
import { Button } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { LEVEL } from '@/ui/layerKeys';
import { Modal } from '@/ui/Modal';
import { ErrorBox } from '@/ui/Notice';
import { SegmentedControl } from '@/ui/SegmentedControl';
import { MUTED_TEXT } from '@/ui/styles';
import { GroupList } from './GroupList';
import { isProtected } from './groups';
import { useDuplicates } from './useDuplicates';

interface Props {
  /** Those of the last deletion. Each new list leaves the groups. */
  deletedIds: number[];
  roots: Root[];
  onClose: () => void;
  onRequestDelete: (items: Asset[]) => void;
  /** Answers whether they were archived. */
  onArchiveAssets: (ids: number[]) => Promise<boolean>;
  onCompareItems: (items: Asset[]) => void;
}

type PartProps = Props & { duplicates: ReturnType<typeof useDuplicates> };

function Tools({ duplicates }: PartProps) {
  const { t } = useI18n();
  return (
    <div className="flex items-center gap-2">
      <SegmentedControl<DuplicateKind>
        label={t('dup.title')}
        className="mr-auto"
        value={duplicates.kind}
        options={[
          { value: 'exact', label: t('dup.tabExact') },
          { value: 'burst', label: t('dup.tabBurst') },
        ]}
        onChange={duplicates.showKind}
      />
      {duplicates.marked.length > 0 && (
        <Button size="sm" variant="ghost" onClick={duplicates.clearMarks}>
          {t('dup.clearSelection')}
        </Button>
      )}
      {duplicates.groups.length > 0 && (
        <Button size="sm" tone="indigo" icon={WandSparkles} onClick={duplicates.markSpareCopies}>
          {t('dup.autoSelect')}
        </Button>
      )}
    </div>
  );
}

function Placeholder({ icon, text }: { icon: ReactNode; text: string }) {
  return (
    <div role="status" className={cx('flex flex-col items-center gap-3 py-20 text-sm', MUTED_TEXT)}>
      {icon}
      {text}
    </div>
  );
}

function Findings({ duplicates, onCompareItems }: PartProps) {
  const { t } = useI18n();
  const { loading, error, groups, kind, markedIds, toggleMark } = duplicates;
  if (loading) {
    return (
      <Placeholder
        icon={<LoaderCircle size={28} className="animate-spin text-indigo-500" />}
        text={t('dup.analyzing')}
      />
    );
  }
  if (error) return <ErrorBox error={error} className="m-6" />;
  if (groups.length === 0) {
    const text = t(kind === 'exact' ? 'dup.noneExact' : 'dup.noneBurst');
    return <Placeholder icon={<CircleCheck size={28} className="text-emerald-500" />} text={text} />;
  }
  return <GroupList groups={groups} markedIds={markedIds} onToggleMark={toggleMark} onCompareItems={onCompareItems} />;
}

function Actions({ duplicates, onArchiveAssets, onRequestDelete, onClose }: PartProps) {
  const { t, formatNumber } = useI18n();
  const { marked } = duplicates;
  const count = formatNumber(marked.length);

  async function archiveMarked() {
    const ids = idsOf(marked);
    if (!(await onArchiveAssets(ids))) return;
    duplicates.remove(ids);
    duplicates.clearMarks();
  }

  return (
    <>
      <span className={cx('mr-auto text-[12px]', MUTED_TEXT)}>
        {marked.length > 0 ? t('dup.markedCount', marked.length) : t('dup.hint')}
      </span>
      {marked.length > 0 && (
        <>
          <Button icon={Archive} onClick={archiveMarked}>
            {t('dup.archive')}
          </Button>
          <Button
            variant="danger"
            icon={Trash2}
            disabled={marked.some(isProtected)}
            onClick={() => onRequestDelete(marked)}
          >
            {t('dup.deleteCount', { count })}
          </Button>
        </>
      )}
      <Button variant="ghost" onClick={onClose}>
        {t('common.close')}
      </Button>
    </>
  );
}

/** Finds copies and bursts, and hands those that the user marks to its host. It deletes nothing itself. */
export function DuplicatesModal(props: Props) {
  const { t, formatNumber } = useI18n();
  const duplicates = useDuplicates(props.deletedIds, props.roots);
  const part = { ...props, duplicates };
  return (
    <Modal
      title={t('dup.title')}
      subtitle={
        duplicates.loading
          ? t('dup.searching')
          : t('dup.groupsFound', { count: formatNumber(duplicates.groups.length) })
      }
      icon={Copy}
      className="max-h-[88vh] max-w-4xl"
      bodyClassName="flex flex-col"
      level={LEVEL.duplicates}
      toolbar={<Tools {...part} />}
      footer={<Actions {...part} />}
      onClose={props.onClose}
    >
      <Findings {...part} />
    </Modal>
  );
}
