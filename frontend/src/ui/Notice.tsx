import type { LucideIcon } from 'lucide-react';
import type { ReactNode, Ref } from 'react';
import { cx } from './cx';
import { scrollIntoSight } from './scrollIntoSight';
import { TINT, type Tone } from './styles';

interface Props {
  tone: Tone;
  icon?: LucideIcon;
  role?: 'alert' | 'status';
  className?: string;
  ref?: Ref<HTMLDivElement>;
  children: ReactNode;
}

/** A tinted box with a hint, a warning or an outcome. */
export function Notice({ tone, icon: Icon, role, className, ref, children }: Props) {
  return (
    <div
      ref={ref}
      role={role}
      className={cx(
        'flex scroll-my-4 items-start gap-2.5 rounded-xl border px-3.5 py-2.5 text-[12px]',
        TINT[tone],
        className,
      )}
    >
      {Icon && <Icon size={15} className="mt-px shrink-0" />}
      <div className="min-w-0 flex-1 wrap-break-word">{children}</div>
    </div>
  );
}

/** The red box of a dialog. Shows nothing while there is no error, and scrolls a new one into sight. */
export function ErrorBox({ error, className }: { error: string | null | undefined; className?: string }) {
  if (!error) return null;
  return (
    <Notice key={error} ref={scrollIntoSight} tone="rose" role="alert" className={className}>
      {error}
    </Notice>
  );
}
