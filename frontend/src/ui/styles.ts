/** Class lists that many components share. Each gives its dark values beside its light ones. */

export const FOCUS_RING =
  'outline-none focus-visible:ring-2 focus-visible:ring-indigo-500/60 dark:focus-visible:ring-indigo-400/50';

export const MUTED_TEXT = 'text-stone-500 dark:text-stone-400';

/** A small upper-case heading over a group of controls. */
export const CAPTION = 'text-[11px] font-semibold tracking-wider text-stone-500 uppercase dark:text-stone-400';

/** A bordered block inside a dialog or panel. */
export const CARD = 'rounded-xl border border-stone-200 bg-white dark:border-white/10 dark:bg-white/[0.03]';

/** A menu or popover floating above the page. */
export const POPOVER = 'rounded-xl border border-stone-200 bg-elevated shadow-xl dark:border-white/10';

export type Tone = 'indigo' | 'violet' | 'sky' | 'emerald' | 'amber' | 'orange' | 'rose' | 'stone';

/** A pale ground with matching text and border colours; the element decides whether it has a border. */
export const TINT: Record<Tone, string> = {
  indigo:
    'border-indigo-200 bg-indigo-50 text-indigo-700 dark:border-indigo-400/30 dark:bg-indigo-500/15 dark:text-indigo-300',
  violet:
    'border-violet-200 bg-violet-50 text-violet-700 dark:border-violet-400/30 dark:bg-violet-500/15 dark:text-violet-300',
  sky: 'border-sky-200 bg-sky-50 text-sky-700 dark:border-sky-400/30 dark:bg-sky-500/15 dark:text-sky-300',
  emerald:
    'border-emerald-200 bg-emerald-50 text-emerald-700 dark:border-emerald-400/30 dark:bg-emerald-500/15 dark:text-emerald-300',
  amber:
    'border-amber-200 bg-amber-50 text-amber-800 dark:border-amber-400/30 dark:bg-amber-500/15 dark:text-amber-300',
  orange:
    'border-orange-200 bg-orange-50 text-orange-700 dark:border-orange-400/30 dark:bg-orange-500/15 dark:text-orange-300',
  rose: 'border-rose-200 bg-rose-50 text-rose-700 dark:border-rose-400/30 dark:bg-rose-500/15 dark:text-rose-300',
  stone: 'border-stone-200 bg-stone-100 text-stone-600 dark:border-white/10 dark:bg-white/[0.07] dark:text-stone-300',
};

/** The full colour, for bars and dots. */
export const FILL: Record<Tone, string> = {
  indigo: 'bg-indigo-500',
  violet: 'bg-violet-500',
  sky: 'bg-sky-500',
  emerald: 'bg-emerald-500',
  amber: 'bg-amber-500',
  orange: 'bg-orange-500',
  rose: 'bg-rose-500',
  stone: 'bg-stone-400',
};
