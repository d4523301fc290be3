import type { KeyboardEvent } from 'react';

const TAB_STOPS = ':is(button, input, select, textarea, a[href], [tabindex="0"]):not(:disabled)';

/** A key handler that makes Tab go round within its element, so that it never reaches a covered control. */
export function keepTabInside(event: KeyboardEvent<HTMLElement>) {
  if (event.key !== 'Tab') return;
  const stops = [...event.currentTarget.querySelectorAll<HTMLElement>(TAB_STOPS)];
  if (event.shiftKey) stops.reverse();
  const leaving = event.target === stops.at(-1) || (event.shiftKey && event.target === event.currentTarget);
  if (!leaving) return;
  event.preventDefault();
  stops[0]?.focus();
}
