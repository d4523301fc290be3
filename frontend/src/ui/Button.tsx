import type { LucideIcon } from 'lucide-react';
import type { ComponentProps } from 'react';
import { cx } from './cx';
import { FOCUS_RING, TINT, type Tone } from './styles';

const BASE = `inline-flex shrink-0 cursor-pointer items-center justify-center font-medium whitespace-nowrap transition disabled:cursor-not-allowed disabled:opacity-45 ${FOCUS_RING}`;

const VARIANTS = {
  primary: 'border-transparent bg-indigo-600 text-white shadow-sm enabled:hover:bg-indigo-500',
  success: 'border-transparent bg-emerald-600 text-white shadow-sm enabled:hover:bg-emerald-500',
  danger: 'border-transparent bg-rose-600 text-white shadow-sm enabled:hover:bg-rose-500',
  secondary:
    'border-stone-200 bg-white text-stone-700 enabled:hover:bg-stone-100 dark:border-white/10 dark:bg-white/5 dark:text-stone-200 dark:enabled:hover:bg-white/10',
  ghost:
    'border-transparent text-stone-600 enabled:hover:bg-stone-500/10 enabled:hover:text-stone-900 dark:text-stone-400 dark:enabled:hover:bg-white/10 dark:enabled:hover:text-stone-100',
};

const SIZES = {
  xs: { text: 'h-6.5 gap-1 rounded-md px-2 text-[11px]', square: 'size-5 rounded-md', icon: 12 },
  sm: { text: 'h-8 gap-1.5 rounded-lg px-2.5 text-[12px]', square: 'size-7 rounded-lg', icon: 14 },
  md: { text: 'h-9.5 gap-2 rounded-lg px-4 text-sm', square: 'size-8.5 rounded-lg', icon: 15 },
};

interface ButtonProps extends ComponentProps<'button'> {
  variant?: keyof typeof VARIANTS;
  size?: keyof typeof SIZES;
  /** A pale colour in place of the variant's, as for a toggle that is on. */
  tone?: Tone | false;
  icon?: LucideIcon;
}

const colours = (variant: keyof typeof VARIANTS, tone: ButtonProps['tone']) =>
  tone ? cx(TINT[tone], 'enabled:hover:brightness-95 dark:enabled:hover:brightness-125') : VARIANTS[variant];

export function Button({ variant = 'secondary', size = 'md', tone, icon: Icon, ...button }: ButtonProps) {
  return (
    <button
      type="button"
      {...button}
      className={cx(BASE, 'border', SIZES[size].text, colours(variant, tone), button.className)}
    >
      {Icon && <Icon size={SIZES[size].icon} className="shrink-0" />}
      {button.children}
    </button>
  );
}

/** A square button without a label; `title` is its tooltip and its accessible name. */
export function IconButton({
  variant = 'ghost',
  size = 'md',
  tone,
  icon: Icon,
  ...button
}: ButtonProps & { icon: LucideIcon; title: string }) {
  return (
    <button
      type="button"
      aria-label={button.title}
      {...button}
      className={cx(BASE, 'border', SIZES[size].square, colours(variant, tone), button.className)}
    >
      <Icon size={SIZES[size].icon} />
    </button>
  );
}

/** An action that looks like a link. */
export function LinkButton(button: ComponentProps<'button'>) {
  return (
    <button
      type="button"
      {...button}
      className={cx(BASE, 'rounded text-[12px] text-indigo-600 hover:underline dark:text-indigo-300', button.className)}
    />
  );
}
