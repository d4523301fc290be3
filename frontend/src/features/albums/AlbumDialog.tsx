import { Folder, FolderPlus, Images, Sparkles } from 'lucide-react';
import { useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Album, Root, Tag } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { ChoiceCards } from '@/ui/ChoiceCards';
import { Modal } from '@/ui/Modal';
import { ErrorBox } from '@/ui/Notice';
import { useAnswer } from '@/ui/useAnswer';
import { CreationButtons, NameAndParent, useCreationForm } from './creationForm';
import { changedRules, NO_RULES, toSmartAlbumRules, type ChangeRules, type RuleTab } from './ruleFields';
import { RulesPanel, RulesSummary } from './RulesPanel';
import { useAlbumCreation } from './useAlbumCreation';

const KINDS = {
  manual: { tone: 'emerald', placeholder: 'album.placeholderManual', create: 'album.createManual' },
  smart: { tone: 'orange', placeholder: 'album.placeholderSmart', create: 'album.createSmart' },
  folder: { tone: 'stone', placeholder: 'album.placeholderFolder', create: 'album.createFolder' },
} as const;

type Kind = keyof typeof KINDS;

function KindCards(props: { value: Kind; selectedCount: number; onChange: (kind: Kind) => void }) {
  const { t } = useI18n();
  const manual = props.selectedCount > 0 ? t('album.manualSelected', props.selectedCount) : t('album.manualDesc');
  const cards = [
    { value: 'manual', icon: Images, label: t('album.manual'), description: manual },
    { value: 'smart', icon: Sparkles, label: t('album.smart'), description: t('album.smartDesc') },
    { value: 'folder', icon: Folder, label: t('album.folderType'), description: t('album.folderTypeDesc') },
  ] as const;
  const choices = cards.map((card) => ({ ...card, tone: KINDS[card.value].tone }));
  return <ChoiceCards<Kind> value={props.value} choices={choices} onChange={props.onChange} />;
}

async function listNamedPersons() {
  return (await commandClient.listPersons(false)).filter((person) => person.face_count > 0 && person.name?.trim());
}

interface Props {
  tags: Tag[];
  roots?: Root[];
  albums?: Album[];
  initialParentId?: number | null;
  /** A new manual album receives these. */
  preselectedAssetIds?: number[];
  onCreated: (album: Album) => void;
  onClose: () => void;
}

/** Creates a manual album, a smart album or an album folder. */
export function AlbumDialog(props: Props) {
  const { tags, roots = [], albums = [], initialParentId = null, preselectedAssetIds = [], onClose } = props;
  const { t } = useI18n();
  const [kind, setKind] = useState<Kind>('manual');
  const [tab, setTab] = useState<RuleTab>('basic');
  const [rules, setRules] = useState(NO_RULES);
  const changeRules: ChangeRules = (change) => setRules((old) => changedRules(old, change));
  const persons = useAnswer(listNamedPersons).value ?? [];
  const isSmart = kind === 'smart';

  const createAlbum = useAlbumCreation(preselectedAssetIds);
  const form = useCreationForm(initialParentId, async (name, parent_id) => {
    const smart_rules = isSmart ? toSmartAlbumRules(rules) : null;
    props.onCreated(
      await createAlbum({ name, parent_id, is_folder: kind === 'folder', is_smart: isSmart, smart_rules }),
    );
  });

  return (
    <Modal
      title={t('album.title')}
      subtitle={t('album.subtitle')}
      icon={FolderPlus}
      tone={KINDS[kind].tone}
      className={isSmart ? 'max-w-[672px]' : 'max-w-[504px]'}
      busy={form.busy}
      onClose={onClose}
      footer={
        <>
          {isSmart && <RulesSummary rules={rules} onChange={changeRules} />}
          <CreationButtons form={form} label={t(KINDS[kind].create)} onClose={onClose} />
        </>
      }
    >
      <KindCards value={kind} selectedCount={preselectedAssetIds.length} onChange={setKind} />
      <NameAndParent
        sideBySide
        form={form}
        nameLabel={t('album.nameLabel')}
        placeholder={t(KINDS[kind].placeholder)}
        parents={albums.filter((album) => album.is_folder)}
        topLevelLabel={t('album.parentNone')}
      />
      {isSmart && (
        <RulesPanel
          tab={tab}
          onTabChange={setTab}
          rules={rules}
          onChange={changeRules}
          roots={roots}
          tags={tags}
          persons={persons}
        />
      )}
      <ErrorBox error={form.error} />
    </Modal>
  );
}
