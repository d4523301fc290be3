import { useLayoutEffect, useRef, type ComponentProps } from 'react';
import { Button } from '@/ui/Button';

/** What a row of buttons leaves free for the rest of the status bar. */
const RESERVED_WIDTH = 200;

/** Hides the labels of a row of `BarButton`s while they do not fit, which depends on language and selection. */
export function useCompactRow() {
  const row = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const element = row.current!;
    function fit() {
      const bar = element.parentElement!;
      element.toggleAttribute('data-compact', false);
      element.toggleAttribute(
        'data-compact',
        element.offsetWidth + RESERVED_WIDTH > bar.clientWidth || bar.scrollWidth > bar.clientWidth,
      );
    }
    fit();
    window.addEventListener('resize', fit);
    return () => window.removeEventListener('resize', fit);
  });
  return row;
}

/** An action on the selection. Without its label, the icon and the tooltip remain. */
export function BarButton({ label, ...button }: ComponentProps<typeof Button> & { label: string }) {
  return (
    <Button size="xs" title={label} aria-label={label} {...button}>
      <span className="in-data-compact:hidden">{label}</span>
    </Button>
  );
}
