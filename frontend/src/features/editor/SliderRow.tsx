import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { RangeSlider } from '@/ui/RangeSlider';
import { FOCUS_RING } from '@/ui/styles';
import type { Slider } from './controls';

interface Props {
  slider: Slider;
  /** It may lie beyond the slider's ends, as after a quarter turn. */
  value: number;
  disabled: boolean;
  onChange: (value: number) => void;
}

export function SliderRow({ slider, value, disabled, onChange }: Props) {
  const { t } = useI18n();
  const { icon: Icon, min, max, step, unit = '' } = slider;

  return (
    <div className={cx(disabled && 'opacity-35')}>
      <div className="flex items-center gap-2 text-[12px] text-stone-300">
        <Icon size={13} className="text-stone-400" />
        <span className="flex-1 truncate">{t(slider.label)}</span>
        <button
          type="button"
          title={t('lightbox.editReset')}
          disabled={disabled || value === 0}
          onClick={() => onChange(0)}
          className={cx(
            'rounded-md px-1.5 text-[11px] text-stone-500 tabular-nums enabled:cursor-pointer enabled:bg-indigo-500/20 enabled:text-indigo-200',
            FOCUS_RING,
          )}
        >
          {`${value > 0 ? '+' : ''}${value.toFixed(step < 1 ? 1 : 0)}${unit}`}
        </button>
      </div>
      <RangeSlider
        aria-label={t(slider.label)}
        {...{ value, min, max, step, disabled, onChange }}
        onDoubleClick={() => onChange(0)}
      />
    </div>
  );
}
