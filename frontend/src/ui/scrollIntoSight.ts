/** A `ref` for what may appear beyond the visible part of a scrolling panel. */
export function scrollIntoSight(element: HTMLElement | null) {
  element?.scrollIntoView({ block: 'nearest' });
}
