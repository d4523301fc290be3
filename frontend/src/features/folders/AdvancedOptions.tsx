import { FileCode, Info, Lightbulb, SlidersHorizontal } from 'lucide-react';
import { useState } from 'react';
import { createPortal } from 'react-dom';
import type { XmpMode } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { Field, FIELD_LABEL, TextInput } from '@/ui/fields';
import { LEVEL } from '@/ui/layerKeys';
import { Modal } from '@/ui/Modal';
import { Notice } from '@/ui/Notice';
import { SegmentedControl } from '@/ui/SegmentedControl';
import { CARD, MUTED_TEXT } from '@/ui/styles';

function XmpInfoDialog({ onClose }: { onClose: () => void }) {
  const { t } = useI18n();
  return (
    <Modal
      icon={FileCode}
      title={t('folders.xmpInfoTitle')}
      titleId="xmp-info-title"
      subtitle={t('folders.xmpInfoSubtitle')}
      className="max-w-xl"
      bodyClassName="space-y-2.5 px-6 py-5 text-[12px]"
      level={LEVEL.dialog + 1}
      closeOnEscape={false}
      closeOnBackdrop
      onClose={onClose}
      footer={
        <Button variant="primary" onClick={onClose}>
          {t('folders.xmpInfoClose')}
        </Button>
      }
    >
      <p className="leading-relaxed">{t('folders.xmpInfoIntro')}</p>
      {(['Off', 'Read', 'Write'] as const).map((mode) => (
        <div key={mode} className={`${CARD} px-3.5 py-2.5`}>
          <h3 className="font-semibold">{t(`folders.xmpInfo${mode}Title`)}</h3>
          <p className={MUTED_TEXT}>{t(`folders.xmpInfo${mode}Desc`)}</p>
        </div>
      ))}
      <Notice tone="indigo" icon={Lightbulb}>
        {t('folders.xmpInfoTip')}
      </Notice>
    </Modal>
  );
}

interface Props {
  readOnly: boolean;
  xmpMode: XmpMode;
  excludeText: string;
  onChangeXmpMode: (mode: XmpMode) => void;
  onChangeExcludeText: (text: string) => void;
}

/** The sidecar mode and the exclusion patterns of the folders to be linked. */
export function AdvancedOptions(props: Props) {
  const { t } = useI18n();
  const [explaining, setExplaining] = useState(false);
  return (
    <CollapsibleSection
      variant="plain"
      icon={SlidersHorizontal}
      title={t('folders.advanced')}
      subtitle={t('folders.advancedSub')}
      defaultOpen={false}
    >
      <div className="grid items-end gap-4 min-[640px]:grid-cols-2">
        <div className="space-y-1.5">
          <div className="flex items-center gap-1">
            <span className={FIELD_LABEL}>XMP-Sidecar (.xmp)</span>
            <IconButton size="xs" icon={Info} title={t('folders.xmpInfoTitle')} onClick={() => setExplaining(true)} />
          </div>
          <SegmentedControl<XmpMode>
            label="XMP-Sidecar"
            className="h-9.5"
            value={props.xmpMode}
            options={[
              { value: 'off', label: 'Off' },
              { value: 'read', label: 'Read' },
              { value: 'read_write', label: 'Read & Write', disabled: props.readOnly },
            ]}
            onChange={props.onChangeXmpMode}
          />
        </div>
        <Field label="Exclude">
          <TextInput placeholder="temp, cache, @eaDir" value={props.excludeText} onChange={props.onChangeExcludeText} />
        </Field>
      </div>
      {explaining && createPortal(<XmpInfoDialog onClose={() => setExplaining(false)} />, document.body)}
    </CollapsibleSection>
  );
}
