import type { ReactNode } from 'react';
import { cx } from '@/ui/cx';

const MIDDLE_BRIGHTNESS = 128;

/** The theme whose text can be read on a colour of the form "#rrggbb". */
function themeSuiting(color: string | null) {
  const channels = color?.match(/^#(\w\w)(\w\w)(\w\w)$/)?.slice(1);
  if (!channels) return undefined;
  const [red = 0, green = 0, blue = 0] = channels.map((hex) => parseInt(hex, 16));
  return 0.299 * red + 0.587 * green + 0.114 * blue < MIDDLE_BRIGHTNESS ? 'dark' : 'light';
}

/** What lies directly on the canvas is themed to suit the colour that the user chose for it. */
export function OnCanvas({ color, children }: { color: string | null; children: ReactNode }) {
  return <div className={cx('contents text-stone-900 dark:text-stone-100', themeSuiting(color))}>{children}</div>;
}
