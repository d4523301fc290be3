import { FolderCheck, Trash2, TriangleAlert } from 'lucide-react';
import { createPortal } from 'react-dom';
import type { Root } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { LEVEL } from '@/ui/layerKeys';
import { Modal } from '@/ui/Modal';
import { Notice } from '@/ui/Notice';
import { MUTED_TEXT } from '@/ui/styles';

interface Props {
  root: Root;
  onConfirm: () => void;
  onCancel: () => void;
}

/**
 * Asks before a root leaves the catalog. Whatever the user gave its files goes with it, and linking the folder again
 * does not bring that back, so Cancel has the focus and Escape and the backdrop cancel too.
 */
export function UnlinkConfirm({ root, onConfirm, onCancel }: Props) {
  const { t } = useI18n();
  return createPortal(
    <Modal
      icon={Trash2}
      tone="rose"
      title={t('folders.unlinkTitle', { name: root.display_name })}
      className="max-w-[440px]"
      level={LEVEL.dialog + 1}
      closeOnBackdrop
      onClose={onCancel}
      footer={
        <>
          <Button autoFocus onClick={onCancel}>
            {t('common.cancel')}
          </Button>
          <Button variant="danger" icon={Trash2} onClick={onConfirm}>
            {t('folders.unlinkConfirm')}
          </Button>
        </>
      }
    >
      <p title={root.abs_path} className={`truncate font-mono text-[11px] ${MUTED_TEXT}`}>
        {root.abs_path}
      </p>
      <Notice tone="rose" icon={TriangleAlert}>
        {t('folders.unlinkLost')}
      </Notice>
      <Notice tone="emerald" icon={FolderCheck}>
        {t('folders.unlinkKept')}
      </Notice>
    </Modal>,
    document.body,
  );
}
