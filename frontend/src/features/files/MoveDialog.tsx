import { FolderInput, Lock, TriangleAlert } from 'lucide-react';
import { useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Asset, Root } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { idsOf } from '@/shell/state/ordering';
import { Button } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { Checkbox, Field, Select, TextInput } from '@/ui/fields';
import { Modal } from '@/ui/Modal';
import { ErrorBox, Notice } from '@/ui/Notice';
import { MUTED_TEXT } from '@/ui/styles';
import { useRequest } from '@/ui/useRequest';

interface Props {
  items: Asset[];
  roots: Root[];
  onMoved: () => void;
  onClose: () => void;
}

/** Moves files into a folder of the library. When some were skipped, it stays open to say how many moved. */
export function MoveDialog({ items, roots, onMoved, onClose }: Props) {
  const { t, formatNumber } = useI18n();
  const targets = roots.filter((root) => !root.read_only && root.is_online);
  const [targetId, setTargetId] = useState(targets[0]?.id);
  const [subDir, setSubDir] = useState('');
  const [includeCompanions, setIncludeCompanions] = useState(true);
  const [partlyMoved, setPartlyMoved] = useState<number | null>(null);
  const { busy, error, setError, run } = useRequest();

  const blocked = items.some((item) => item.read_only);
  // The chosen root may go offline while the dialog is open.
  const target = targets.find((root) => root.id === targetId) ?? targets[0];
  // Moving them all again would take along those that have just arrived.
  const finished = !!partlyMoved;
  const count = formatNumber(items.length);

  async function moveItems() {
    if (!target) return setError(t('move.errNoTarget'));
    setPartlyMoved(null);
    const moved = await commandClient.moveAssets(idsOf(items), target.id, subDir.trim(), includeCompanions);
    if (moved > 0) onMoved();
    if (moved < items.length) setPartlyMoved(moved);
    else onClose();
  }

  return (
    <Modal
      title={items.length === 1 ? t('move.titleOne') : t('move.titleMany', items.length)}
      icon={FolderInput}
      className="max-w-[448px]"
      busy={busy}
      closeOnEscape={false}
      onClose={onClose}
      footer={
        finished ? (
          <Button onClick={onClose}>{t('common.close')}</Button>
        ) : (
          <>
            <Button variant="ghost" disabled={busy} onClick={onClose}>
              {t('common.cancel')}
            </Button>
            <Button variant="primary" disabled={busy || blocked || !target} onClick={() => run(moveItems)}>
              {t(busy ? 'move.moving' : 'move.submit')}
            </Button>
          </>
        )
      }
    >
      {blocked && (
        <Notice tone="amber" icon={Lock}>
          {t('move.readOnlyWarn')}
        </Notice>
      )}
      {target ? (
        <fieldset disabled={finished} className="min-w-0 space-y-4">
          <Field label={t('move.targetDir')}>
            <Select
              value={target.id}
              options={targets.map((root) => ({ value: root.id, label: `${root.display_name} (${root.abs_path})` }))}
              onChange={setTargetId}
            />
          </Field>
          <Field label={t('move.subDir')}>
            <TextInput value={subDir} placeholder={t('move.subDirPh')} onChange={setSubDir} />
          </Field>
          <Checkbox label={t('move.includeCompanions')} checked={includeCompanions} onChange={setIncludeCompanions} />
        </fieldset>
      ) : (
        <p className={cx('text-sm', MUTED_TEXT)}>{t('move.noWritable')}</p>
      )}
      {partlyMoved !== null && (
        <Notice tone="amber" icon={TriangleAlert} role="status">
          {t('move.partial', { moved: formatNumber(partlyMoved), count })}
        </Notice>
      )}
      <ErrorBox error={error} />
    </Modal>
  );
}
