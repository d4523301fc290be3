/** Whether the grid ever shows one view's tiles under another view's name. */

import type { AppWindow } from './window';

/**
 * From now on, notes each state of the page in which the grid shows a tile that it showed, or held hidden, under
 * another view's name. The page is looked at after every change to it, not only at frames.
 */
export const watchForOtherViewsTiles = (app: AppWindow) =>
  app.evaluate(() => {
    const grid = document.querySelector<HTMLElement>('[data-media-grid]')!;
    const nameOnShow = () => document.querySelector('main > header h1')?.textContent ?? '';
    const shownUnder = new WeakMap<Element, string>();
    const seen: string[] = [];
    const look = () => {
      const name = nameOnShow();
      const isShown = grid.getBoundingClientRect().height > 0;
      for (const tile of grid.querySelectorAll<HTMLElement>('[data-asset-id]')) {
        const under = shownUnder.get(tile);
        if (under === undefined) shownUnder.set(tile, name);
        else if (isShown && under !== name) seen.push(`asset ${tile.dataset.assetId} of "${under}" under "${name}"`);
      }
    };
    look();
    const observer = new MutationObserver(look);
    observer.observe(document.querySelector('main')!, { subtree: true, childList: true, characterData: true });
    Object.assign(window, { otherViewsTiles: { seen, observer } });
  });

/** What `watchForOtherViewsTiles` saw, the first few of each view. */
export const otherViewsTilesSeen = (app: AppWindow) =>
  app.evaluate(() => {
    const { seen, observer } = (
      window as unknown as { otherViewsTiles: { seen: string[]; observer: MutationObserver } }
    ).otherViewsTiles;
    observer.disconnect();
    return [...new Set(seen)].slice(0, 5);
  });
