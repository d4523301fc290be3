import { expect, test, vi } from 'vitest';
import { getWorldGeometry } from './worldGeo';
import { loadWorldGeometry } from './worldGeometry';

test('the map and the dialog share one geometry, decoded once, also where no worker can start', async () => {
  const started = vi.fn();
  vi.stubGlobal(
    'Worker',
    class {
      onerror: ((error: Event) => void) | null = null;
      constructor() {
        started();
        queueMicrotask(() => this.onerror?.(new Event('error')));
      }
      terminate() {}
    },
  );
  const [first, second] = await Promise.all([loadWorldGeometry(), loadWorldGeometry()]);

  expect(started).toHaveBeenCalledTimes(1);
  expect(second).toBe(first);
  expect(getWorldGeometry()).toBe(first);
  expect(first.landPolygons.length).toBeGreaterThan(100);
  expect(first.borderLines.length).toBeGreaterThan(100);
  vi.unstubAllGlobals();
});
