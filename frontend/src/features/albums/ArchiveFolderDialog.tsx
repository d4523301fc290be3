import { FolderPlus } from 'lucide-react';
import type { ArchiveFolder } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Modal } from '@/ui/Modal';
import { ErrorBox } from '@/ui/Notice';
import { CreationButtons, NameAndParent, useCreationForm } from './creationForm';

interface Props {
  folders: ArchiveFolder[];
  initialParentId?: number | null;
  /** When it rejects, the dialog stays open and shows why. */
  onCreate: (name: string, parentId: number | null) => Promise<void>;
  onClose: () => void;
}

export function ArchiveFolderDialog({ folders, initialParentId = null, onCreate, onClose }: Props) {
  const { t } = useI18n();
  const form = useCreationForm(initialParentId, (name, parentId) => onCreate(name, parentId).then(onClose));
  return (
    <Modal
      title={t('archive.newFolder')}
      subtitle={t('nav.archive')}
      icon={FolderPlus}
      tone="amber"
      className="max-w-[448px]"
      busy={form.busy}
      onClose={onClose}
      footer={<CreationButtons form={form} label={t('album.createFolder')} onClose={onClose} />}
    >
      <NameAndParent
        form={form}
        nameLabel={t('archive.nameLabel')}
        placeholder={t('album.placeholderFolder')}
        parents={folders}
        topLevelLabel={t('archive.rootFolder')}
      />
      <ErrorBox error={form.error} />
    </Modal>
  );
}
