import { defineConfig } from 'vitest/config';

// Every file has a display and a program of its own, so a few can run side by side.
export default defineConfig({
  cacheDir: '../../build/vite',
  test: {
    testTimeout: 180_000,
    hookTimeout: 120_000,
    maxWorkers: 3,
    expect: { poll: { timeout: 60_000, interval: 100 } },
  },
});
