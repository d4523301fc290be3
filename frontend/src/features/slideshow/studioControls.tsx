/** Controls that each edit one field of the configuration. */

import { useI18n } from '@/i18n/I18nProvider';
import type { TextKey } from '@/i18n/languages';
import { Checkbox, Field } from '@/ui/fields';
import { RangeSlider } from '@/ui/RangeSlider';
import type { SlideshowConfig } from './slideshowConfig';

export interface SectionProps {
  config: SlideshowConfig;
  change: (fields: Partial<SlideshowConfig>) => void;
}

type FieldOf<Value> = {
  [Name in keyof SlideshowConfig]: SlideshowConfig[Name] extends Value ? Name : never;
}[keyof SlideshowConfig];

interface ControlProps<Value> extends SectionProps {
  field: FieldOf<Value>;
  label: TextKey;
}

export function Flag({ config, change, field, label }: ControlProps<boolean>) {
  const { t } = useI18n();
  return <Checkbox label={t(label)} checked={config[field]} onChange={(checked) => change({ [field]: checked })} />;
}

interface AmountProps extends ControlProps<number> {
  min?: number;
  max: number;
  step?: number;
  describe: (value: number) => string;
}

export function Amount({ config, change, field, label, describe, ...range }: AmountProps) {
  const { t } = useI18n();
  return (
    <Field
      label={
        <span className="flex justify-between gap-2">
          {t(label)}
          <span className="text-indigo-600 tabular-nums dark:text-indigo-300">{describe(config[field])}</span>
        </span>
      }
    >
      <RangeSlider
        {...range}
        className="my-2.5"
        value={config[field]}
        onChange={(value) => change({ [field]: value })}
      />
    </Field>
  );
}
