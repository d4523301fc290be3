import type { ConvertRequest } from '@/client/requests';
import { useI18n } from '@/i18n/I18nProvider';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { Checkbox, Field, Select } from '@/ui/fields';

export type Choices = Omit<ConvertRequest, 'asset_ids' | 'output_dir' | 'preset'>;

interface Props {
  choices: Choices;
  /** Streams that are only copied cannot be deinterlaced. */
  reencodes: boolean;
  /** An original lies in a read-only folder. */
  mustKeepOriginal: boolean;
  onChange: (change: Partial<Choices>) => void;
}

export function AdvancedChoices({ choices, reencodes, mustKeepOriginal, onChange }: Props) {
  const { t } = useI18n();
  return (
    <CollapsibleSection title={t('converter.advancedTitle')} subtitle={t('converter.advancedSub')} defaultOpen={false}>
      <div className="space-y-3">
        {reencodes && (
          <Field label={t('converter.deinterlace')}>
            <Select
              value={choices.deinterlace}
              options={[
                { value: 'auto_25p', label: t('converter.deintAuto') },
                { value: 'bob_50p', label: t('converter.deintBob') },
                { value: 'off', label: t('converter.deintOff') },
              ]}
              onChange={(deinterlace) => onChange({ deinterlace })}
            />
          </Field>
        )}
        <Checkbox
          label={t('converter.keepOriginal')}
          description={t(mustKeepOriginal ? 'converter.keepOriginalRo' : 'converter.keepOriginalDesc')}
          checked={choices.keep_original || mustKeepOriginal}
          disabled={mustKeepOriginal}
          onChange={(keep_original) => onChange({ keep_original })}
        />
        <Checkbox
          label={t('converter.preserveTs')}
          checked={choices.preserve_timestamps}
          onChange={(preserve_timestamps) => onChange({ preserve_timestamps })}
        />
        <Checkbox
          label={t('converter.copyMeta')}
          checked={choices.copy_app_metadata}
          onChange={(copy_app_metadata) => onChange({ copy_app_metadata })}
        />
      </div>
    </CollapsibleSection>
  );
}
