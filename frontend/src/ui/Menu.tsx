import { Check, type LucideIcon } from 'lucide-react';
import type { ComponentProps, ReactNode } from 'react';
import { cx } from './cx';
import { CAPTION, FOCUS_RING, POPOVER } from './styles';

/** The panel of a menu. Its owner places it and closes it, usually with `useOutsidePress`. */
export function Menu({ heading, children, className, ...panel }: ComponentProps<'div'> & { heading?: ReactNode }) {
  return (
    <div role="menu" {...panel} className={cx(POPOVER, 'p-1', className)}>
      {heading && <div className={cx(CAPTION, 'px-2.5 py-1.5')}>{heading}</div>}
      {children}
    </div>
  );
}

interface MenuItemProps extends ComponentProps<'button'> {
  icon?: LucideIcon;
  /** Shown at the right end, such as a count. */
  detail?: ReactNode;
  /** Highlighted, and ticked unless there is a `detail`. */
  current?: boolean;
}

export function MenuItem({ icon: Icon, detail, current, children, ...button }: MenuItemProps) {
  return (
    <button
      type="button"
      role="menuitem"
      aria-current={current || undefined}
      {...button}
      className={cx(
        'flex w-full cursor-pointer items-center gap-2 rounded-lg px-2.5 py-1.5 text-left text-[12px] transition',
        FOCUS_RING,
        current
          ? 'bg-indigo-50 font-semibold text-indigo-700 dark:bg-indigo-500/15 dark:text-indigo-300'
          : 'text-stone-700 hover:bg-stone-500/10 dark:text-stone-200 dark:hover:bg-white/10',
      )}
    >
      {Icon && <Icon size={13} className="shrink-0 opacity-70" />}
      <span className="min-w-0 flex-1 truncate">{children}</span>
      {detail != null && <span className="text-[10.5px] tabular-nums opacity-60">{detail}</span>}
      {detail == null && current && <Check size={13} className="shrink-0" />}
    </button>
  );
}
