/** The parts that the sidebar's rows are made of. */

import { ChevronDown, ChevronRight, ChevronUp, type LucideIcon } from 'lucide-react';
import type { ComponentProps, ReactNode } from 'react';
import { useI18n } from '@/i18n/I18nProvider';
import { IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { FOCUS_RING } from '@/ui/styles';

export const ROW_LOOKS = {
  normal: 'text-stone-700 hover:bg-stone-500/8 dark:text-stone-300 dark:hover:bg-white/5',
  muted: 'text-stone-500 hover:bg-stone-500/8 dark:hover:bg-white/5',
  selected:
    'bg-white font-semibold text-stone-900 shadow-xs ring-1 ring-black/5 dark:bg-white/10 dark:text-white dark:ring-white/10',
  dragged: 'opacity-45',
  dropTarget: 'bg-indigo-50 ring-2 ring-indigo-500 dark:bg-indigo-500/15',
  folderDropTarget: 'bg-amber-50 ring-2 ring-amber-500 dark:bg-amber-500/15',
};

export type RowLook = keyof typeof ROW_LOOKS;

/** The height of a row, in CSS pixels: `h-8`. */
export const ROW_HEIGHT = 28;

export function Row({ look, className, ...row }: ComponentProps<'div'> & { look: RowLook }) {
  return (
    <div
      aria-current={look === 'selected' || undefined}
      {...row}
      className={cx('group flex h-8 items-center gap-1 rounded-lg px-1 text-[12.5px]', ROW_LOOKS[look], className)}
    />
  );
}

/** The part of a row that selects it. */
export function RowName({
  icon,
  count,
  children,
  ...button
}: ComponentProps<'button'> & { icon: ReactNode; count?: number }) {
  return (
    <button
      type="button"
      {...button}
      className={cx(
        'flex h-full min-w-0 flex-1 cursor-pointer items-center gap-1.5 rounded-md text-left',
        FOCUS_RING,
        button.className,
      )}
    >
      {icon}
      <span className="min-w-0 flex-1 truncate">{children}</span>
      {count !== undefined && <RowCount count={count} />}
    </button>
  );
}

export const COUNT = 'shrink-0 px-1 text-[10.5px] font-normal text-stone-500 tabular-nums dark:text-stone-400';

export function RowCount({ count }: { count: number }) {
  return <span className={COUNT}>{useI18n().formatNumber(count)}</span>;
}

/** Opens and closes what lies under the row named `label`. */
export function RowChevron({ open, label, ...button }: ComponentProps<'button'> & { open: boolean; label: string }) {
  const Chevron = open ? ChevronDown : ChevronRight;
  return (
    <button
      type="button"
      aria-label={label}
      aria-expanded={open}
      {...button}
      className={cx(
        'flex h-full w-4.5 shrink-0 cursor-pointer items-center justify-center rounded text-stone-400 hover:text-stone-700 dark:hover:text-stone-200',
        FOCUS_RING,
      )}
    >
      <Chevron size={13} />
    </button>
  );
}

/** Buttons that take room only while the pointer or the keyboard is on their row, or while `pinned`. */
export function RowActions({ pinned, ...group }: ComponentProps<'div'> & { pinned?: boolean }) {
  return (
    <div
      {...group}
      className={cx('shrink-0', pinned ? 'flex' : 'hidden group-hover:flex group-has-focus-visible:flex')}
    />
  );
}

export function ReorderButtons(props: { index: number; count: number; onMove: (step: -1 | 1) => void }) {
  const { t } = useI18n();
  const { index, count, onMove } = props;
  return (
    <>
      <IconButton
        size="xs"
        icon={ChevronUp}
        title={t('nav.moveUp')}
        disabled={index === 0}
        onClick={() => onMove(-1)}
      />
      <IconButton
        size="xs"
        icon={ChevronDown}
        title={t('nav.moveDown')}
        disabled={index === count - 1}
        onClick={() => onMove(1)}
      />
    </>
  );
}

/** Rows one step further in, under a thin line. */
export function Nested({ children }: { children: ReactNode }) {
  return <div className="ml-3 border-l border-subtle pl-1">{children}</div>;
}

/** A row `depth` steps in, under as many thin lines, as it would be inside that many `Nested` blocks. */
export function Indented({ depth, children }: { depth: number; children: ReactNode }) {
  return depth === 0 ? children : <Indented depth={depth - 1}>{<Nested>{children}</Nested>}</Indented>;
}

/** What an empty section offers. */
export function DashedButton({
  icon: Icon,
  hint,
  children,
  onClick,
}: ComponentProps<'button'> & { icon: LucideIcon; hint?: string }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className={cx(
        'flex w-full cursor-pointer items-center justify-center gap-1.5 rounded-xl border border-dashed border-stone-300 px-2 text-[12px] font-medium text-stone-600 transition hover:border-indigo-400 hover:text-indigo-600 dark:border-white/15 dark:text-stone-300 dark:hover:text-indigo-300',
        FOCUS_RING,
        hint ? 'flex-col py-4' : 'py-2',
      )}
    >
      <Icon size={hint ? 20 : 13} className="text-indigo-500 dark:text-indigo-400" />
      <span>{children}</span>
      {hint && <span className="-mt-1 text-[10.5px] font-normal text-stone-500">{hint}</span>}
    </button>
  );
}
