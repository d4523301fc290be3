import { fileURLToPath } from 'node:url';
import tailwindcss from '@tailwindcss/vite';
import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';
import { smallStart } from './smallStart.ts';

export default defineConfig({
  plugins: [react(), tailwindcss(), smallStart()],
  cacheDir: '../build/vite',
  resolve: { alias: { '@': fileURLToPath(new URL('src', import.meta.url)) } },
  server: { host: '127.0.0.1', port: 1420, strictPort: true },
  build: { outDir: '../build/page', emptyOutDir: true, target: 'safari17', chunkSizeWarningLimit: 1000 },
  test: { environment: 'jsdom', setupFiles: ['src/testing/setup.ts'], restoreMocks: true, testTimeout: 30_000 },
});
