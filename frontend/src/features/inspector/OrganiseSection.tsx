import { Plus, Tags } from 'lucide-react';
import { useState } from 'react';
import { flushSync } from 'react-dom';
import { commandClient } from '@/client/commandClient';
import { useI18n } from '@/i18n/I18nProvider';
import { IconButton } from '@/ui/Button';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { cx } from '@/ui/cx';
import { Field, Select, TextInput } from '@/ui/fields';
import { ColorLabelPicker, PickFlagButtons } from '@/ui/markPickers';
import { Chip } from '@/ui/Pill';
import { MUTED_TEXT } from '@/ui/styles';
import type { BlockProps } from './inspectorProps';
import { useAssetTags, type AssetTags } from './useAssetTags';

function CullingMarks({ asset, onSetColorLabel, onSetPickFlag }: BlockProps) {
  const { t } = useI18n();
  return (
    <div className="flex items-center justify-between">
      <ColorLabelPicker
        value={asset.color_label}
        titleOf={(label) => `${t('album.colorLabel')}: ${t(`color.${label}`)}`}
        onChange={(label) => onSetColorLabel(asset.id, label)}
      />
      <PickFlagButtons size="xs" value={asset.pick_flag} onChange={(flag) => onSetPickFlag(asset.id, flag)} />
    </div>
  );
}

function TagEditor({ tags, newTagText, setNewTagText, addTypedTag, removeTag }: AssetTags) {
  const { t } = useI18n();
  const addTitle = t('inspector.addTagPlaceholder');
  return (
    <>
      <div className="flex min-h-6.5 flex-wrap items-center gap-1.5">
        {tags.map(({ id, full_path }) => (
          <Chip key={id} title={full_path} removeTitle={`× ${full_path}`} onRemove={() => removeTag(id)}>
            {full_path}
          </Chip>
        ))}
        {tags.length === 0 && <span className={cx('text-[12px]', MUTED_TEXT)}>{t('inspector.noTags')}</span>}
      </div>
      <div className="flex items-center gap-1.5">
        <TextInput compact placeholder={addTitle} value={newTagText} onChange={setNewTagText} onEnter={addTypedTag} />
        <IconButton size="sm" variant="secondary" icon={Plus} title={addTitle} onClick={addTypedTag} />
      </div>
    </>
  );
}

/**
 * Its albums become options only while it has the focus, which a press on it gives before its list opens: a library
 * may hold thousands of albums, which would otherwise be elements of the page for every photo shown.
 */
function AlbumChooser({ asset, albums, report, onDataChanged }: BlockProps) {
  const { t } = useI18n();
  const [isOpen, setOpen] = useState(false);
  const placeholder = { value: null, label: t('inspector.chooseAlbum') };
  const choices = isOpen ? albums.map((album) => ({ value: album.id, label: album.name })) : [];

  function addTo(albumId: number | null) {
    if (albumId === null) return;
    commandClient.addAssetsToAlbum(albumId, [asset.id]).then(() => {
      report(t('inspector.addedToAlbum'));
      onDataChanged();
    }, report);
  }

  return (
    <Field label={t('inspector.addToAlbum')}>
      <Select
        compact
        value={null}
        options={[placeholder, ...choices]}
        onChange={addTo}
        // Before the list opens, in the same event.
        onFocus={() => flushSync(() => setOpen(true))}
        // Not when the window loses the focus, to the open list itself or to another program.
        onBlur={(event) => (event.relatedTarget !== null || document.hasFocus()) && setOpen(false)}
      />
    </Field>
  );
}

export function OrganiseSection(props: BlockProps) {
  const { t } = useI18n();
  const tagging = useAssetTags(props);
  const albums = props.albumsEnabled ? props.albums.filter((album) => !album.is_smart && !album.is_folder) : [];
  if (!props.cullingAndTagsEnabled && albums.length === 0) return null;
  return (
    <CollapsibleSection title={t('inspector.orgAndTags')} icon={Tags} badge={tagging.tags.length || null}>
      <div className="space-y-3">
        {props.cullingAndTagsEnabled && (
          <>
            <CullingMarks {...props} />
            <TagEditor {...tagging} />
          </>
        )}
        {albums.length > 0 && <AlbumChooser {...props} albums={albums} />}
      </div>
    </CollapsibleSection>
  );
}
