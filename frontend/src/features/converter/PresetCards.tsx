import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { CAPTION, CARD, FOCUS_RING, MUTED_TEXT, TINT } from '@/ui/styles';

export type Preset = 'h264_mp4' | 'hevc_mp4' | 'remux_repair';

export function PresetCards({ value, onChange }: { value: Preset; onChange: (preset: Preset) => void }) {
  const { t } = useI18n();
  const cards = [
    ['h264_mp4', t('converter.presetUniversal'), 'MP4 (H.264 + AAC)', t('converter.presetUniversalDesc')],
    ['hevc_mp4', t('converter.presetCompact'), 'MP4 (H.265 / HEVC)', t('converter.presetCompactDesc')],
    ['remux_repair', t('converter.presetRepair'), t('converter.presetRepairSub'), t('converter.presetRepairDesc')],
  ] as const;

  return (
    <section className="space-y-2">
      <h3 className={CAPTION}>{t('converter.presetHeader')}</h3>
      <div className="grid grid-cols-3 gap-2.5">
        {cards.map(([preset, title, format, description]) => (
          <button
            key={preset}
            type="button"
            aria-pressed={preset === value}
            onClick={() => onChange(preset)}
            className={cx(
              'flex cursor-pointer flex-col items-start gap-0.5 p-3 text-left transition',
              preset === value ? cx('rounded-xl border', TINT.violet) : CARD,
              FOCUS_RING,
            )}
          >
            <span className="text-sm font-semibold">{title}</span>
            <span className="text-[11px] font-medium">{format}</span>
            <span className={cx('text-[11px]', MUTED_TEXT)}>{description}</span>
          </button>
        ))}
      </div>
    </section>
  );
}
