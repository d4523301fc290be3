import type { ComponentProps } from 'react';
import { Button } from '@/ui/Button';

// By the header's own width, which the sidebar and the details panel narrow as much as a small window does.
const LABEL_SHOWN = { sm: '@min-[640px]:inline', md: '@min-[860px]:inline', lg: '@min-[1024px]:inline' };

interface Props extends ComponentProps<typeof Button> {
  label: string;
  /** How much room the header needs to show the label beside the icon. */
  labelFrom: keyof typeof LABEL_SHOWN;
  active?: boolean;
}

export function HeaderButton({ label, labelFrom, active, children, ...button }: Props) {
  return (
    <Button variant="ghost" size="sm" tone={active && 'indigo'} aria-pressed={active} {...button}>
      <span className={`hidden ${LABEL_SHOWN[labelFrom]}`}>{label}</span>
      {children}
    </Button>
  );
}
