import { cx } from './cx';
import { FOCUS_RING } from './styles';

interface Props {
  checked: boolean;
  onChange: (checked: boolean) => void;
  /** The accessible name. */
  label: string;
  disabled?: boolean;
}

export function ToggleSwitch({ checked, onChange, label, disabled = false }: Props) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={label}
      disabled={disabled}
      onClick={() => onChange(!checked)}
      className={cx(
        'inline-flex h-5.5 w-10 shrink-0 cursor-pointer items-center rounded-full transition disabled:cursor-not-allowed disabled:opacity-40',
        FOCUS_RING,
        checked ? 'bg-linear-to-r from-indigo-500 to-violet-500' : 'bg-stone-300 dark:bg-stone-700',
      )}
    >
      <span
        className={cx(
          'size-4 rounded-full bg-white shadow-sm transition-transform',
          checked ? 'translate-x-[21px]' : 'translate-x-[3px]',
        )}
      />
    </button>
  );
}
