import { useI18n } from '@/i18n/I18nProvider';
import { clamp } from '@/ui/clamp';
import { cx } from '@/ui/cx';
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
  const percentOf = (amount: number) => ((clamp(amount, min, max) - min) / (max - min)) * 100;
  const [zero, position] = [percentOf(0), percentOf(value)];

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
      <div className="relative flex h-[18px] items-center">
        <div className="absolute inset-x-[7px] h-1 rounded-full bg-white/15">
          <div
            className="absolute inset-y-0 rounded-full bg-indigo-400"
            style={{ left: `${Math.min(zero, position)}%`, width: `${Math.abs(position - zero)}%` }}
          />
          {min < 0 && <div className="absolute -inset-y-1 left-1/2 w-px bg-white/40" />}
        </div>
        <input
          type="range"
          aria-label={t(slider.label)}
          {...{ min, max, step, disabled }}
          value={clamp(value, min, max)}
          onChange={(event) => onChange(event.target.valueAsNumber)}
          onDoubleClick={() => onChange(0)}
          className="studio-slider relative w-full enabled:cursor-pointer"
        />
      </div>
    </div>
  );
}
