import { X, type LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { cx } from './cx';
import { FOCUS_RING, TINT, type Tone } from './styles';

interface Props {
  tone?: Tone;
  icon?: LucideIcon;
  title?: string;
  className?: string;
  children: ReactNode;
}

/** A small rounded label: a count or a state. */
export function Pill({ tone = 'stone', icon: Icon, title, className, children }: Props) {
  return (
    <span
      title={title}
      className={cx(
        'inline-flex shrink-0 items-center gap-1 rounded-full border px-2 text-[10.5px] leading-[17px] font-medium whitespace-nowrap tabular-nums',
        TINT[tone],
        className,
      )}
    >
      {Icon && <Icon size={11} />}
      {children}
    </span>
  );
}

/** A label with a cross that removes it. `removeTitle` names the cross. */
export function Chip(props: Props & { onRemove: () => void; removeTitle: string }) {
  const { tone = 'indigo', icon: Icon } = props;
  return (
    <span
      title={props.title}
      className={cx(
        'inline-flex max-w-full min-w-0 items-center gap-1.5 rounded-full border py-0.5 pr-1 pl-2.5 text-[11.5px] font-medium',
        TINT[tone],
        props.className,
      )}
    >
      {Icon && <Icon size={12} className="shrink-0" />}
      <span className="truncate">{props.children}</span>
      <button
        type="button"
        title={props.removeTitle}
        onClick={props.onRemove}
        className={cx('shrink-0 cursor-pointer rounded-full p-0.5 transition hover:bg-current/15', FOCUS_RING)}
      >
        <X size={11} />
      </button>
    </span>
  );
}
