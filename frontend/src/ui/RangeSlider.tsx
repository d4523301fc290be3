import type { ComponentProps } from 'react';
import { clamp } from './clamp';
import { cx } from './cx';

interface Props extends Omit<ComponentProps<'input'>, 'onChange'> {
  /** One beyond the ends is shown at the end. */
  value: number;
  min?: number;
  max: number;
  onChange: (value: number) => void;
}

/** A slider whose track is filled from zero to the value. */
export function RangeSlider({ value, min = 0, max, onChange, className, ...input }: Props) {
  const percentOf = (amount: number) => ((clamp(amount, min, max) - min) / (max - min)) * 100;
  const [zero, position] = [percentOf(0), percentOf(value)];
  return (
    <div className={cx('relative flex h-[18px] items-center', className)}>
      <div className="absolute inset-x-[7px] h-1 rounded-full bg-stone-500/20 dark:bg-white/15">
        <div
          className="absolute inset-y-0 rounded-full bg-indigo-400"
          style={{ left: `${Math.min(zero, position)}%`, width: `${Math.abs(position - zero)}%` }}
        />
        {min < 0 && <div className="absolute -inset-y-1 left-1/2 w-px bg-white/40" />}
      </div>
      <input
        type="range"
        {...{ ...input, min, max }}
        value={clamp(value, min, max)}
        onChange={(event) => onChange(event.target.valueAsNumber)}
        className="studio-slider relative w-full enabled:cursor-pointer"
      />
    </div>
  );
}
