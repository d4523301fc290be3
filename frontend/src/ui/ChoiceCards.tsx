import type { LucideIcon } from 'lucide-react';
import { cx } from './cx';
import { FOCUS_RING, MUTED_TEXT } from './styles';

const ACCENTS = {
  indigo: { ring: 'ring-indigo-500/70', icon: 'text-indigo-500 dark:text-indigo-400' },
  emerald: { ring: 'ring-emerald-500/70', icon: 'text-emerald-600 dark:text-emerald-400' },
  orange: { ring: 'ring-orange-500/70', icon: 'text-orange-500 dark:text-orange-400' },
  stone: { ring: 'ring-stone-400', icon: 'text-stone-500 dark:text-stone-300' },
};

export interface Choice<Value> {
  value: Value;
  label: string;
  description: string;
  icon: LucideIcon;
  tone?: keyof typeof ACCENTS;
}

interface Props<Value> {
  value: Value;
  choices: readonly Choice<Value>[];
  onChange: (value: Value) => void;
}

/** One choice out of a few that each need a sentence, as cards side by side. */
export function ChoiceCards<Value>({ value, choices, onChange }: Props<Value>) {
  return (
    <div role="radiogroup" className="grid auto-cols-fr grid-flow-col gap-2.5">
      {choices.map(({ icon: Icon, tone = 'indigo', ...choice }) => (
        <button
          key={String(choice.value)}
          type="button"
          role="radio"
          aria-checked={choice.value === value}
          onClick={() => onChange(choice.value)}
          className={cx(
            'flex cursor-pointer flex-col gap-1 rounded-xl border p-3 text-left transition',
            FOCUS_RING,
            choice.value === value
              ? cx('border-transparent bg-white shadow-sm ring-2 dark:bg-white/10', ACCENTS[tone].ring)
              : 'border-stone-200 bg-stone-500/5 hover:bg-stone-500/10 dark:border-white/10 dark:bg-white/[0.03] dark:hover:bg-white/[0.07]',
          )}
        >
          <span className="flex items-center gap-2 text-[12.5px] font-semibold">
            <Icon size={15} className={cx('shrink-0', ACCENTS[tone].icon)} />
            {choice.label}
          </span>
          <span className={cx('text-[11px] leading-snug', MUTED_TEXT)}>{choice.description}</span>
        </button>
      ))}
    </div>
  );
}
