import type { ReactNode } from 'react';
import { cx } from './cx';
import { useFocusTrap } from './focusTrap';

/** Covers the whole window, and is dark in both themes like everything around a picture. */
export function DarkLayer(props: { label: string; level: number; className: string; children: ReactNode }) {
  const frame = useFocusTrap();
  return (
    <div
      {...frame}
      aria-label={props.label}
      data-layer={props.level}
      className={cx(
        'dark fixed inset-0 flex flex-col text-stone-100 scheme-dark outline-none select-none',
        props.className,
      )}
      style={{ zIndex: props.level }}
    >
      {props.children}
    </div>
  );
}
