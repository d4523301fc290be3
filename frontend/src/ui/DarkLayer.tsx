import { useEffect, useRef, type ReactNode } from 'react';
import { cx } from './cx';
import { keepTabInside } from './focusTrap';

/** Covers the whole window, and is dark in both themes like everything around a picture. */
export function DarkLayer(props: { label: string; level: number; className: string; children: ReactNode }) {
  // A field of the main screen that kept the focus would swallow the keys.
  const layer = useRef<HTMLDivElement>(null);
  useEffect(() => layer.current?.focus(), []);

  return (
    <div
      ref={layer}
      role="dialog"
      aria-modal
      aria-label={props.label}
      tabIndex={-1}
      onKeyDown={keepTabInside}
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
