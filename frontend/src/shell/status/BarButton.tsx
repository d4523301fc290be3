import type { ComponentProps } from 'react';
import { Button } from '@/ui/Button';

/** An action on the selection. Where the bar has no room for all labels, the icon and the tooltip remain. */
export function BarButton({ label, ...button }: ComponentProps<typeof Button> & { label: string }) {
  return (
    <Button size="xs" title={label} aria-label={label} {...button}>
      <span className="hidden @min-[1400px]:inline">{label}</span>
    </Button>
  );
}
