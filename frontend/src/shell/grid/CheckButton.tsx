import { Check } from 'lucide-react';
import type { ComponentProps } from 'react';
import { cx } from '@/ui/cx';
import { FOCUS_RING } from '@/ui/styles';

interface Props extends ComponentProps<'button'> {
  checked: boolean;
  /** Its look while it is not checked. It comes into full view while the pointer is over its `group`. */
  idleClassName: string;
}

/** The round check mark of a tile or a section. */
export function CheckButton({ checked, idleClassName, className, ...button }: Props) {
  return (
    <button
      type="button"
      role="checkbox"
      aria-checked={checked}
      {...button}
      className={cx(
        'flex size-6 shrink-0 cursor-pointer items-center justify-center rounded-full border group-hover:opacity-100 focus-visible:opacity-100',
        FOCUS_RING,
        checked ? 'border-emerald-500 bg-emerald-500 text-white' : idleClassName,
        className,
      )}
    >
      <Check size={12} strokeWidth={3} />
    </button>
  );
}
