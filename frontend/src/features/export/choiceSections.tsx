import { ShieldCheck, SlidersHorizontal } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { Checkbox, Field, Select } from '@/ui/fields';
import { RangeSlider } from '@/ui/RangeSlider';
import { HIGHEST_QUALITY, LOWEST_QUALITY, MP4_RESOLUTIONS, sizeLabel, type ExportChoices } from './exportChoices';

interface Props {
  choices: ExportChoices;
  onChange: (change: Partial<ExportChoices>) => void;
}

const ORIGINAL_SIZE = 0;

export function FormatSection({ choices, isSlideshow, onChange }: Props & { isSlideshow: boolean }) {
  const { t } = useI18n();
  const { format, max_edge: maxEdge, quality } = choices;
  const sizes = MP4_RESOLUTIONS.map(({ width, label }) => ({ value: width, label }));
  return (
    <CollapsibleSection
      icon={SlidersHorizontal}
      title={t('export.formatSection')}
      subtitle={`${isSlideshow ? 'MP4' : format.toUpperCase()} · ${sizeLabel(maxEdge, t)} · ${quality}%`}
      defaultOpen={isSlideshow}
    >
      <div className="grid grid-cols-2 gap-3">
        {!isSlideshow && (
          <Field label={t('export.targetFormat')}>
            <Select
              value={format}
              options={[
                { value: 'jpg', label: t('export.fmtJpg') },
                { value: 'webp', label: 'WebP' },
                { value: 'png', label: t('export.fmtPng') },
                { value: 'original', label: t('export.fmtOrig') },
              ]}
              onChange={(value) => onChange({ format: value })}
            />
          </Field>
        )}
        <Field label={t('export.maxEdge')}>
          <Select
            value={maxEdge ?? ORIGINAL_SIZE}
            options={isSlideshow ? sizes : [{ value: ORIGINAL_SIZE, label: t('export.origSize') }, ...sizes]}
            onChange={(value) => onChange({ max_edge: value === ORIGINAL_SIZE ? null : value })}
          />
        </Field>
        {(isSlideshow || format === 'jpg' || format === 'webp') && (
          <Field label={`${t('export.jpgQuality')}: ${quality}%`}>
            <RangeSlider
              className="my-2.5"
              min={LOWEST_QUALITY}
              max={HIGHEST_QUALITY}
              value={quality}
              onChange={(value) => onChange({ quality: value })}
            />
          </Field>
        )}
        {!isSlideshow && (
          <Field label={t('export.filenamePattern')}>
            <Select
              value={choices.filename_pattern}
              options={[
                { value: 'original', label: t('export.patternOrig') },
                { value: 'date_prefix', label: t('export.patternDate') },
              ]}
              onChange={(value) => onChange({ filename_pattern: value })}
            />
          </Field>
        )}
      </div>
    </CollapsibleSection>
  );
}

export function PrivacySection({ choices, onChange }: Props) {
  const { t } = useI18n();
  const { strip_gps: stripGps, strip_exif: stripExif } = choices;
  return (
    <CollapsibleSection
      icon={ShieldCheck}
      title={t('export.privacyTitle')}
      subtitle={t(stripGps || stripExif ? 'export.privacyCleaned' : 'export.privacyKept')}
      defaultOpen={false}
    >
      <div className="space-y-2.5">
        <Checkbox label={t('export.stripGps')} checked={stripGps} onChange={(on) => onChange({ strip_gps: on })} />
        <Checkbox label={t('export.stripExif')} checked={stripExif} onChange={(on) => onChange({ strip_exif: on })} />
      </div>
    </CollapsibleSection>
  );
}
