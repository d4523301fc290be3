import { clamp } from './clamp';
import { cx } from './cx';
import { FILL, type Tone } from './styles';

interface Props {
  percent: number;
  /** The sliver that shows even before any progress was made. */
  minPercent?: number;
  tone?: Tone;
  className?: string;
}

export function ProgressBar({ percent, minPercent = 0, tone = 'indigo', className }: Props) {
  const value = clamp(Math.round(percent), 0, 100);
  return (
    <div
      role="progressbar"
      aria-valuenow={value}
      className={cx('h-1.5 overflow-hidden rounded-full bg-stone-500/15 dark:bg-white/10', className)}
    >
      <div
        className={cx('h-full rounded-full transition-[width] duration-300', FILL[tone])}
        style={{ width: `${Math.max(minPercent, value)}%` }}
      />
    </div>
  );
}
