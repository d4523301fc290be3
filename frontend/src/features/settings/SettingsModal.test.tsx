import { act, cleanup, fireEvent, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ComponentProps } from 'react';
import { afterEach, expect, test, vi } from 'vitest';
import type { AiModelInfo, AiStatus } from '@/client/records';
import { IDLE_AI_JOB } from '@/shell/state/progressStore';
import { DEFAULT_SETTINGS } from '@/shell/state/useSettings';
import { fakeBackend } from '@/testing/fakeBackend';
import { someStats } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { SettingsModal } from './SettingsModal';

function open(props: Partial<ComponentProps<typeof SettingsModal>> = {}) {
  const on = { onRefreshAi: vi.fn(), onSave: vi.fn(), onClose: vi.fn() };
  const records = { settings: DEFAULT_SETTINGS, stats: someStats(), aiStatus: null, aiJob: IDLE_AI_JOB };
  renderWithI18n(<SettingsModal {...records} {...on} {...props} />);
  return on;
}

async function click(...texts: string[]) {
  for (const text of texts) await userEvent.click(screen.getByText(text));
}

function statusWith(...models: Partial<AiModelInfo>[]) {
  const idle = { name: 'Other', description: '', approx_size_mb: 1, installed: false, downloading: false, error: null };
  return {
    hardware_provider: 'DirectML (GPU) → CPU Fallback',
    models: models.map((model) => ({ ...idle, ...model })),
  } as AiStatus;
}

afterEach(() => void vi.useRealTimers());

test('a change builds on the one before, even if that has not come back as a property yet', async () => {
  const on = open();
  await click('Dark', 'Nederlands', 'Modules');
  await userEvent.click(screen.getByRole('switch', { name: 'Albums' }));
  await userEvent.click(screen.getByRole('switch', { name: 'Stacks' }));
  await userEvent.keyboard('{Escape}');

  expect(on.onSave).toHaveBeenLastCalledWith({
    ...DEFAULT_SETTINGS,
    theme: 'dark',
    theme_explicit: true,
    language: 'nl',
    features: { ...DEFAULT_SETTINGS.features, albums_and_smart_albums: false, live_burst_stacking: false },
  });
  expect(on.onClose).not.toHaveBeenCalled();
});

test('the picked colour shows at once, and is saved when the picker rests or the dialog closes', () => {
  vi.useFakeTimers();
  const on = open();
  const picker = screen.getByLabelText('Custom color');
  const pick = (value: string) => fireEvent.change(picker, { target: { value } });
  const wait = (ms: number) => act(() => void vi.advanceTimersByTime(ms));
  const previewed = () => document.documentElement.style.getPropertyValue('--canvas-bg');
  const saved = () => on.onSave.mock.calls.map(([settings]) => settings.canvas_bg);

  pick('#111111');
  wait(159);
  pick('#2222aa');
  wait(159);
  expect([previewed(), saved()]).toEqual(['#2222aa', []]);
  wait(1);
  expect(saved()).toEqual(['#2222aa']);

  pick('#333333');
  fireEvent.click(screen.getByText('Default'));
  wait(1000);
  expect([previewed(), saved()]).toEqual(['', ['#2222aa', null]]);

  pick('#444444');
  cleanup();
  wait(1000);
  expect([previewed(), saved()]).toEqual(['', ['#2222aa', null, '#444444']]);
});

test('the system tab loads once, and its sizes again after a change of the cache', async () => {
  let previews = 12.34;
  const backend = fakeBackend({
    get_cache_stats: () => ({ thumbs_mb: 1, previews_mb: previews, faces_mb: 2, models_mb: 3 }),
    get_third_party_licenses: () => 'Notices',
    prune_preview_cache: () => ((previews = 0), 12.26),
    rebuild_thumbnails: () => Promise.reject('Ein Scan läuft bereits – bitte kurz warten.'),
  });
  open();
  expect(backend.callsOf('get_cache_stats')).toEqual([]);
  await click('Storage & System', 'Modules', 'Storage & System', 'Open-Source Licenses');
  await screen.findByText('Notices');
  await screen.findByText('12.3 MB');
  expect(backend.callsOf('get_cache_stats')).toHaveLength(1);

  await click('Clear HD cache');
  await screen.findByText('0.0 MB');
  expect(backend.callsOf('prune_preview_cache')).toEqual([{ maxMb: 0 }]);
  expect(screen.getByRole('status').textContent).toBe('12.3 MB');

  await click('Rebuild thumbnails');
  expect((await screen.findByRole('alert')).textContent).toBe('A scan is already running — please wait a moment.');
  expect(screen.queryByRole('status')).toBeNull();
});

test('the AI tab shows the state of each model set, and the failure of the last action', async () => {
  const backend = fakeBackend({
    'plugin:dialog|open': () => '/empty',
    import_ai_models_from_dir: () => 0,
    download_ai_model: () => null,
    start_ai_indexing: () => Promise.reject('Eine KI-Analyse läuft bereits.'),
  });
  const aiStatus = statusWith(
    { id: 'faces_buffalo_s', installed: true },
    { id: 'semantic_siglip2', error: 'Download-Fehler 404 Not Found für x.onnx' },
    { id: 'other', downloading: true, progress_pct: 41.6 },
  );
  const on = open({ initialTab: 'ai', aiStatus });
  screen.getByText('Built-in (Offline ready)');
  screen.getByText('Processor (CPU)');
  screen.getByText('Download error 404 Not Found for x.onnx');
  expect(screen.getByText<HTMLButtonElement>('42%').disabled).toBe(true);
  expect(screen.queryByRole('button', { name: 'Index semantically' })).toBeNull();

  await click('Import models locally…');
  await screen.findByText('No matching ONNX model files found in the selected folder.');
  expect(on.onRefreshAi).toHaveBeenCalledTimes(2);
  await click('Analyze faces');
  await screen.findByText('An AI analysis is already running.');
  await click('Download once');
  expect(screen.queryByRole('alert')).toBeNull();
  expect(backend.callsOf('download_ai_model')).toEqual([{ modelId: 'semantic_siglip2' }]);
});

test('a running analysis can be resumed and stopped, but no other started', async () => {
  const backend = fakeBackend({ set_ai_paused: () => null, cancel_ai_indexing: () => null });
  open({ initialTab: 'ai', aiJob: { ...IDLE_AI_JOB, is_running: true, is_paused: true } });
  expect(screen.queryByText('Analyze faces')).toBeNull();

  await click('Resume', 'Cancel');
  expect(backend.callsOf('set_ai_paused')).toEqual([{ paused: false }]);
  expect(backend.callsOf('cancel_ai_indexing')).toHaveLength(1);
});
