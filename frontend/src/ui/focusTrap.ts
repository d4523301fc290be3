import { useEffect, useRef, type KeyboardEvent } from 'react';

const TAB_STOPS = ':is(button, input, select, textarea, a[href], [tabindex="0"]):not(:disabled)';

/** A key handler that makes Tab go round within its element, so that it never reaches a covered control. */
function keepTabInside(event: KeyboardEvent<HTMLElement>) {
  if (event.key !== 'Tab') return;
  const stops = [...event.currentTarget.querySelectorAll<HTMLElement>(TAB_STOPS)];
  if (event.shiftKey) stops.reverse();
  const leaving = event.target === stops.at(-1) || (event.shiftKey && event.target === event.currentTarget);
  if (!leaving) return;
  event.preventDefault();
  stops[0]?.focus();
}

/** The frames of the open layers, in the order of their opening. */
let frames: HTMLElement[] = [];

function holdFocus(frame: HTMLElement): () => void {
  frames = [...frames, frame];
  // Left outside, Enter would press the opening button once more, and a field would swallow the keys.
  if (!frame.contains(document.activeElement)) frame.focus();
  return () => {
    frames = frames.filter((other) => other !== frame);
    if (document.activeElement === document.body) frames.at(-1)?.focus();
  };
}

/** The properties of a layer's frame. It takes the focus, keeps it, and hands it on to the layer that it uncovers. */
export function useFocusTrap() {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => (ref.current ? holdFocus(ref.current) : undefined), []);
  return { ref, role: 'dialog', 'aria-modal': true, tabIndex: -1, onKeyDown: keepTabInside };
}
