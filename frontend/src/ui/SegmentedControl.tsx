import { cx } from './cx';
import type { Option } from './fields';
import { FOCUS_RING } from './styles';

interface Props<Value> {
  /** The accessible name of the group. */
  label: string;
  value: Value;
  /** A `badge` above 0 is shown beside the label. */
  options: readonly (Option<Value> & { badge?: number })[];
  onChange: (value: Value) => void;
  className?: string;
}

/** One choice out of a few, side by side. */
export function SegmentedControl<Value>({ label, value, options, onChange, className }: Props<Value>) {
  return (
    <div
      role="radiogroup"
      aria-label={label}
      className={cx('flex gap-0.5 rounded-lg bg-stone-500/10 p-0.5 dark:bg-white/[0.06]', className)}
    >
      {options.map((option) => (
        <button
          key={String(option.value)}
          type="button"
          role="radio"
          aria-checked={option.value === value}
          disabled={option.disabled}
          onClick={() => onChange(option.value)}
          className={cx(
            'flex-auto cursor-pointer rounded-md px-2.5 py-1 text-[12px] font-medium whitespace-nowrap transition disabled:cursor-not-allowed disabled:line-through disabled:opacity-45',
            FOCUS_RING,
            option.value === value
              ? 'bg-white text-stone-900 shadow-sm dark:bg-white/15 dark:text-white'
              : 'text-stone-600 enabled:hover:text-stone-900 dark:text-stone-400 dark:enabled:hover:text-stone-100',
          )}
        >
          {option.label}
          {!!option.badge && (
            <span className="ml-1.5 rounded-full bg-orange-500 px-1.5 text-[10px] text-white tabular-nums">
              {option.badge}
            </span>
          )}
        </button>
      ))}
    </div>
  );
}
