import { ChevronDown } from 'lucide-react';
import type { ComponentProps, ReactNode } from 'react';
import { cx } from './cx';
import { MUTED_TEXT } from './styles';

const CONTROL =
  'w-full min-w-0 rounded-lg border border-stone-200 bg-white text-stone-900 outline-none transition focus:border-indigo-400 focus:ring-2 focus:ring-indigo-500/25 disabled:opacity-50 dark:border-white/10 dark:bg-white/5 dark:text-stone-100 dark:focus:border-indigo-400/70 dark:focus:ring-indigo-400/30';

const heightOf = (compact?: boolean) => (compact ? 'h-7.5 text-[12px]' : 'h-9.5 text-sm');

export const FIELD_LABEL = 'text-[12px] font-medium text-stone-600 dark:text-stone-300';

/** A label above one control. */
export function Field(props: { label: ReactNode; hint?: ReactNode; className?: string; children: ReactNode }) {
  return (
    <label className={cx('flex min-w-0 flex-col gap-1.5', props.className)}>
      <span className={FIELD_LABEL}>{props.label}</span>
      {props.children}
      {props.hint && <span className={cx('text-[11px]', MUTED_TEXT)}>{props.hint}</span>}
    </label>
  );
}

interface TextInputProps extends Omit<ComponentProps<'input'>, 'onChange'> {
  onChange: (value: string) => void;
  onEnter?: () => void;
  compact?: boolean;
}

export function TextInput({ onChange, onEnter, compact, className, ...input }: TextInputProps) {
  return (
    <input
      type="text"
      spellCheck={false}
      {...input}
      className={cx(CONTROL, heightOf(compact), 'px-3', className)}
      onChange={(event) => onChange(event.target.value)}
      onKeyDown={(event) => {
        input.onKeyDown?.(event);
        if (event.key === 'Enter' && !event.nativeEvent.isComposing) onEnter?.();
      }}
    />
  );
}

export interface Option<Value> {
  value: Value;
  label: string;
  disabled?: boolean;
}

interface SelectProps<Value> extends Omit<ComponentProps<'select'>, 'value' | 'onChange'> {
  value: Value;
  options: readonly Option<Value>[];
  onChange: (value: Value) => void;
  compact?: boolean;
}

/** A drop-down whose values keep their type: numbers, texts or null. */
export function Select<Value extends string | number | null>(props: SelectProps<Value>) {
  const { value, options, onChange, compact, className, ...select } = props;
  return (
    <span className={cx('relative block min-w-0', className)}>
      <select
        {...select}
        value={String(value ?? '')}
        onChange={(event) => onChange(options[event.target.selectedIndex]!.value)}
        className={cx(CONTROL, heightOf(compact), 'cursor-pointer appearance-none truncate pr-7 pl-3')}
      >
        {options.map((option) => (
          <option key={String(option.value)} value={String(option.value ?? '')} disabled={option.disabled}>
            {option.label}
          </option>
        ))}
      </select>
      <ChevronDown size={13} className="pointer-events-none absolute top-1/2 right-2 -translate-y-1/2 text-stone-400" />
    </span>
  );
}

/** In the dark theme, the web view's own radio button is a white dot that looks chosen when it is not. */
const RADIO =
  'appearance-none rounded-full border border-stone-400 checked:border-5 checked:border-indigo-600 checked:bg-white';
/** Likewise its empty check box is a white square. */
const CHECKBOX = 'rounded-sm border-stone-400 dark:not-checked:appearance-none dark:not-checked:border';

interface CheckboxProps extends Omit<ComponentProps<'input'>, 'onChange' | 'children'> {
  checked: boolean;
  onChange: (checked: boolean) => void;
  label: ReactNode;
  description?: ReactNode;
}

/** A check box with its label, or with `type="radio"` a radio button. */
export function Checkbox({ onChange, label, description, className, ...input }: CheckboxProps) {
  return (
    <label
      className={cx('flex items-start gap-2.5 text-sm', input.disabled ? 'opacity-50' : 'cursor-pointer', className)}
    >
      <input
        type="checkbox"
        {...input}
        onChange={(event) => onChange(event.target.checked)}
        className={cx('mt-0.5 size-4 shrink-0 accent-indigo-600', input.type === 'radio' ? RADIO : CHECKBOX)}
      />
      <span className="min-w-0">
        {label}
        {description && <span className={cx('block text-[11px]', MUTED_TEXT)}>{description}</span>}
      </span>
    </label>
  );
}
