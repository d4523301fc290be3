import { ChevronDown, ChevronRight, type LucideIcon } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import { cx } from './cx';
import { CAPTION, CARD, FOCUS_RING, MUTED_TEXT } from './styles';

const VARIANTS = {
  card: {
    frame: cx(CARD, 'overflow-hidden'),
    header: 'gap-2 px-3.5 py-3',
    title: 'text-sm font-semibold',
    actions: 'pr-3',
    body: 'border-t border-subtle bg-stone-50/60 p-3.5 dark:bg-white/[0.02]',
  },
  sidebar: { frame: '', header: 'gap-1.5 px-1.5 py-1', title: CAPTION, actions: '', body: 'mt-1' },
  plain: {
    frame: 'border-t border-subtle',
    header: 'gap-2 py-3',
    title: 'text-sm font-semibold',
    actions: 'pl-2',
    body: 'pb-3',
  },
};

interface Props {
  title: ReactNode;
  subtitle?: ReactNode;
  icon?: LucideIcon;
  badge?: ReactNode;
  /** Controls at the right end of the header. */
  actions?: ReactNode;
  defaultOpen?: boolean;
  /** Given, the section is opened and closed by its owner. */
  open?: boolean;
  onToggle?: (open: boolean) => void;
  variant?: keyof typeof VARIANTS;
  children: ReactNode;
}

/** A titled block that opens and closes with a click on its header. */
export function CollapsibleSection(props: Props) {
  const { icon: Icon, variant = 'card', defaultOpen = true } = props;
  const [ownOpen, setOwnOpen] = useState(defaultOpen);
  const open = props.open ?? ownOpen;
  const look = VARIANTS[variant];
  const Chevron = open ? ChevronDown : ChevronRight;
  const chevron = <Chevron size={variant === 'sidebar' ? 12 : 14} className="shrink-0 text-stone-400" />;

  function toggle() {
    setOwnOpen(!open);
    props.onToggle?.(!open);
  }

  return (
    <section className={look.frame}>
      <div className="flex items-center">
        <button
          type="button"
          aria-expanded={open}
          onClick={toggle}
          className={cx(
            'flex min-w-0 flex-1 cursor-pointer items-center rounded-lg text-left',
            FOCUS_RING,
            look.header,
          )}
        >
          {variant !== 'plain' && chevron}
          {Icon && <Icon size={15} className="shrink-0 text-indigo-500 dark:text-indigo-400" />}
          <span className="min-w-0 flex-1">
            <span className="flex items-center gap-1.5">
              <span className={cx('truncate', look.title)}>{props.title}</span>
              {props.badge != null && (
                <span className="shrink-0 rounded-full bg-stone-500/12 px-1.5 text-[10px] font-medium text-stone-600 tabular-nums dark:bg-white/10 dark:text-stone-300">
                  {props.badge}
                </span>
              )}
            </span>
            {props.subtitle && <span className={cx('block truncate text-[11px]', MUTED_TEXT)}>{props.subtitle}</span>}
          </span>
          {variant === 'plain' && chevron}
        </button>
        {props.actions && <div className={cx('flex shrink-0 items-center gap-0.5', look.actions)}>{props.actions}</div>}
      </div>
      {open && <div className={look.body}>{props.children}</div>}
    </section>
  );
}
