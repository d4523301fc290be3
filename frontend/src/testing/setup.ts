import { cleanup, configure } from '@testing-library/react';
import { afterEach } from 'vitest';

// Off UTC, where a time shown in the machine's zone instead of the catalog's clock shows. Set before any date is made.
process.env.TZ = 'Europe/Berlin';

// Waiting ends as soon as the condition holds; only a busy machine needs this long.
configure({ asyncUtilTimeout: 10_000 });

// jsdom lays nothing out, so it has none of these.
globalThis.ResizeObserver = class {
  observe() {}
  unobserve() {}
  disconnect() {}
};
Element.prototype.scrollTo = () => {};
Element.prototype.scrollIntoView = () => {};
HTMLCanvasElement.prototype.getContext = () => null;

afterEach(() => {
  cleanup();
  localStorage.clear();
});
