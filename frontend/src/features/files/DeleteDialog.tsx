import { Lock, Trash2, TriangleAlert, WifiOff } from 'lucide-react';
import { useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Asset, DeleteAssetsResult } from '@/client/records';
import { translateFailures } from '@/i18n/backendMessages';
import { useI18n } from '@/i18n/I18nProvider';
import { idsOf } from '@/shell/state/ordering';
import { Button } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { Checkbox } from '@/ui/fields';
import { LEVEL } from '@/ui/layerKeys';
import { Modal } from '@/ui/Modal';
import { ErrorBox, Notice } from '@/ui/Notice';
import { Pill } from '@/ui/Pill';
import { CARD, MUTED_TEXT } from '@/ui/styles';
import { useRequest } from '@/ui/useRequest';

const MAX_LISTED = 5;

const MODES = [
  { permanent: false, label: 'delete.modeTrash', description: 'delete.modeTrashDesc' },
  { permanent: true, label: 'delete.modePermanent', description: 'delete.modePermanentDesc' },
] as const;

function FileList({ items }: { items: Asset[] }) {
  const { t } = useI18n();
  return (
    <ul className={cx(CARD, 'space-y-1.5 px-3.5 py-2.5 text-[12px]')}>
      {items.slice(0, MAX_LISTED).map((item) => (
        <li key={item.id} className="flex items-center justify-between gap-3">
          <span title={item.abs_path} className="truncate font-medium">
            {item.file_name}
          </span>
          <Pill>{item.format_tag}</Pill>
        </li>
      ))}
      {items.length > MAX_LISTED && <li className={MUTED_TEXT}>{t('delete.moreFiles', items.length - MAX_LISTED)}</li>}
    </ul>
  );
}

function ModeChoice({ permanent, onChange }: { permanent: boolean; onChange: (permanent: boolean) => void }) {
  const { t } = useI18n();
  return (
    <div role="radiogroup" className="space-y-2">
      {MODES.map((mode) => (
        <Checkbox
          key={mode.label}
          type="radio"
          name="delete-mode"
          checked={mode.permanent === permanent}
          onChange={() => onChange(mode.permanent)}
          label={
            <span className={cx('font-medium', mode.permanent && 'text-rose-600 dark:text-rose-400')}>
              {t(mode.label)}
            </span>
          }
          description={t(mode.description)}
          className={cx(
            'rounded-xl border p-3 transition',
            mode.permanent === permanent
              ? 'border-rose-300 bg-rose-50 dark:border-rose-400/40 dark:bg-rose-500/10'
              : 'border-stone-200 hover:bg-stone-500/5 dark:border-white/10',
          )}
        />
      ))}
    </div>
  );
}

interface Props {
  items: Asset[];
  /** Called when at least one asset was deleted; the result may name others that were not. */
  onDeleted: (result: DeleteAssetsResult) => void;
  onClose: () => void;
}

/** The one confirmation through which files leave the disk. */
export function DeleteDialog({ items, onDeleted, onClose }: Props) {
  const { t } = useI18n();
  const [permanent, setPermanent] = useState(false);
  const [includeCompanions, setIncludeCompanions] = useState(true);
  const { busy, error, setError, run } = useRequest();

  const hasReadOnly = items.some((item) => item.read_only);
  const hasOffline = items.some((item) => !item.is_online);
  const blocked = hasReadOnly || hasOffline || items.length === 0;

  async function deleteItems() {
    const result = await commandClient.deleteAssets(idsOf(items), permanent, includeCompanions);
    if (result.deleted_ids.length > 0) onDeleted(result);
    else if (result.failed.length > 0) return setError(translateFailures(result.failed));
    onClose();
  }

  return (
    <Modal
      title={items.length === 1 ? t('delete.titleOne') : t('delete.titleMany', items.length)}
      icon={Trash2}
      tone="rose"
      className="max-w-[392px]"
      level={LEVEL.delete}
      busy={busy}
      onClose={onClose}
      footer={
        <>
          <Button variant="ghost" disabled={busy} onClick={onClose}>
            {t('common.cancel')}
          </Button>
          <Button variant="danger" icon={Trash2} disabled={busy || blocked} onClick={() => run(deleteItems)}>
            {busy ? t('delete.deleting') : t(permanent ? 'delete.submitPermanent' : 'delete.submitTrash')}
          </Button>
        </>
      }
    >
      {hasReadOnly && (
        <Notice tone="amber" icon={Lock}>
          {t('delete.readOnlyWarn')}
        </Notice>
      )}
      {hasOffline && (
        <Notice tone="rose" icon={WifiOff}>
          {t('delete.offlineWarn')}
        </Notice>
      )}
      <FileList items={items} />
      <ModeChoice permanent={permanent} onChange={setPermanent} />
      {permanent && (
        <Notice tone="rose" icon={TriangleAlert}>
          {t('delete.permanentWarn')}
        </Notice>
      )}
      <Checkbox label={t('delete.includeCompanions')} checked={includeCompanions} onChange={setIncludeCompanions} />
      <ErrorBox error={error} />
    </Modal>
  );
}
