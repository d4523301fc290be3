import { expect, it } from 'vitest';
import type { AiJobProgress, ScanProgress } from '@/client/records';
import { i18nFor } from '@/i18n/I18nProvider';
import { IDLE_AI_JOB, IDLE_SCAN_PROGRESS } from '../state/progressStore';
import { aiJobStatusText, scanCountsText, scanStatusText } from './statusTexts';

const { t, formatNumber } = i18nFor('en');

it.each<[Partial<ScanProgress>, string]>([
  [{ is_scanning: false }, 'Ready'],
  [{ is_scanning: false, phase: 'done', scanned_files: 1200 }, 'Completed (1,200 checked, 0 new, 0 thumbnails)'],
  [
    { is_scanning: false, phase: 'done', scanned_files: 1, indexed_new: 1, thumbnails_generated: 1 },
    'Completed (1 checked, 1 new, 1 thumbnail)',
  ],
  [{ is_paused: true, phase: 'discovering' }, 'Indexing paused'],
  [{ phase: 'discovering', current_root: null }, 'Starting indexing…'],
  [{ phase: 'indexing' }, 'Indexing in progress…'],
  [{ phase: 'indexing', total_files: 2000 }, 'Phase 1/2: Indexing Rome (0/2,000)…'],
  [{ phase: 'thumbnails', total_thumbs: 9, thumbs_done: 2 }, 'Phase 2/2: Thumbnails for Rome (2/9)…'],
])('a scan at %j reads "%s"', (fields, text) => {
  const scan = { ...IDLE_SCAN_PROGRESS, is_scanning: true, current_root: 'Rome', ...fields };
  expect(scanStatusText(scan, t, formatNumber)).toBe(text);
});

it.each<[Partial<AiJobProgress>, string]>([
  [{}, 'Ready'],
  [{ is_running: true, task: 'all', total: 5 }, 'AI analysis running…'],
  [{ is_running: true, task: 'faces', total: 5, active_provider: 'CPU' }, 'Face recognition (CPU) — 0 / 5 (0 faces)…'],
  [{ error: 'x', processed: 1 }, 'AI analysis stopped with an error.'],
  [{ processed: 1, keyframes_indexed: 2 }, 'AI analysis completed (1 file, 0 faces, 2 video scenes).'],
])('an analysis at %j reads "%s"', (fields, text) => {
  expect(aiJobStatusText({ ...IDLE_AI_JOB, ...fields }, t, formatNumber)).toBe(text);
});

it.each([
  [1, 1, 0, '1 vérifié, 1 nouveau'],
  [120, 7, 400, '120/400 vérifiés, 7 nouveaux'],
])(
  'a scan that checked %i and found %i new of %i reads "%s" in French',
  (scanned_files, indexed_new, total_files, text) => {
    const fr = i18nFor('fr');
    const scan = { ...IDLE_SCAN_PROGRESS, scanned_files, indexed_new, total_files };
    expect(scanCountsText(scan, fr.t, fr.formatNumber)).toBe(text);
  },
);
