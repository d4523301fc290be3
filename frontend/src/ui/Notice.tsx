import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { cx } from './cx';
import { TINT, type Tone } from './styles';

interface Props {
  tone: Tone;
  icon?: LucideIcon;
  role?: 'alert' | 'status';
  className?: string;
  children: ReactNode;
}

/** A tinted box with a hint, a warning or an outcome. */
export function Notice({ tone, icon: Icon, role, className, children }: Props) {
  return (
    <div
      role={role}
      className={cx('flex items-start gap-2.5 rounded-xl border px-3.5 py-2.5 text-[12px]', TINT[tone], className)}
    >
      {Icon && <Icon size={15} className="mt-px shrink-0" />}
      <div className="min-w-0 flex-1 wrap-break-word">{children}</div>
    </div>
  );
}

/** The red box of a dialog. Shows nothing while there is no error. */
export function ErrorBox({ error, className }: { error: string | null | undefined; className?: string }) {
  if (!error) return null;
  return (
    <Notice tone="rose" role="alert" className={className}>
      {error}
    </Notice>
  );
}
