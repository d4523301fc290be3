import { renderHook } from '@testing-library/react';
import { expect, it, vi } from 'vitest';
import type { AppSettings } from '@/client/records';
import { deferred, until } from '@/testing/deferred';
import { fakeBackend } from '@/testing/fakeBackend';
import { DEFAULT_SETTINGS, useSettings } from './useSettings';

const STORED: AppSettings = { ...DEFAULT_SETTINGS, max_worker_threads: 11 };
const inLanguage = (language: string) => (settings: AppSettings) => ({ ...settings, language });

function setUp() {
  const backend = fakeBackend({ get_settings: () => STORED, update_settings: () => null });
  const show = vi.fn();
  const keeper = renderHook(() => useSettings(DEFAULT_SETTINGS, show, vi.fn())).result.current;
  const written = () => backend.callsOf('update_settings').map((args) => (args as { settings: AppSettings }).settings);
  return { ...keeper, backend, written, shown: (): AppSettings => show.mock.lastCall![0] };
}

it('applies an early change to the stored settings, not to the defaults', async () => {
  const { applySettings, reloadSettings, written, shown } = setUp();
  const read = reloadSettings();
  applySettings(inLanguage('de'));
  expect(shown().language).toBe('de');
  await read;
  await until(() => written().length > 0);
  expect(written()).toEqual([{ ...STORED, language: 'de' }]);
});

it('writes only the newest of the changes made during a write, and lets no reload undo them', async () => {
  const { applySettings, reloadSettings, backend, written, shown } = setUp();
  await reloadSettings();
  const firstWrite = deferred<null>();
  backend.handlers.update_settings = () => firstWrite.promise;
  const readBefore = reloadSettings();
  applySettings(inLanguage('de'));
  await until(() => written().length > 0);

  ['es', 'fr', 'it'].forEach((language) => applySettings(inLanguage(language)));
  await Promise.all([readBefore, reloadSettings()]);
  expect(shown().language).toBe('it');
  firstWrite.resolve(null);
  await until(() => written().length > 1);
  expect(written().map((settings) => settings.language)).toEqual(['de', 'it']);
});

it('keeps the theme last shown while the stored settings name no chosen one', async () => {
  localStorage.setItem('quillmere_theme', 'dark');
  const { reloadSettings, written, shown } = setUp();
  await reloadSettings();
  expect(shown()).toMatchObject({ theme: 'dark', theme_explicit: true });
  expect(written()).toEqual([]);
});
