import { fireEvent, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ComponentProps } from 'react';
import { expect, test, vi } from 'vitest';
import type { ExportProgress } from '@/client/records';
import { DEFAULT_SLIDESHOW_CONFIG } from '@/features/slideshow/slideshowConfig';
import { IDLE_EXPORT_PROGRESS, IDLE_SLIDESHOW_EXPORT } from '@/shell/state/progressStore';
import { fakeBackend } from '@/testing/fakeBackend';
import { anAsset, someAssets } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { ExportModal } from './ExportModal';

function open(props: Partial<ComponentProps<typeof ExportModal>>) {
  const on = { onCancel: vi.fn(), onCancelSlideshow: vi.fn(), onClose: vi.fn() };
  renderWithI18n(<ExportModal items={someAssets(2)} progress={IDLE_EXPORT_PROGRESS} {...on} {...props} />);
  return on;
}

const press = (name: string | RegExp) => userEvent.click(screen.getByRole('button', { name }));
const choosePreset = (name: RegExp) => userEvent.click(screen.getByRole('radio', { name }));

test('a preset resets every choice but the file names, and only saving asks for a target', async () => {
  const backend = fakeBackend({ 'plugin:dialog|save': () => '/out/a.zip', start_export: () => IDLE_EXPORT_PROGRESS });
  open({ items: [anAsset(1), anAsset(2, { is_online: false })] });
  await press(/Format, Size/);
  await userEvent.selectOptions(screen.getByLabelText('File names'), 'date_prefix');
  await userEvent.selectOptions(screen.getByLabelText('Photo format'), 'png');
  expect(screen.queryByRole('slider')).toBeNull();

  await choosePreset(/Original Copy/);
  await press('Export as ZIP (2)');
  await choosePreset(/Email/);
  await press('Open email with attachment (2)');

  const both = { asset_ids: [1, 2], filename_pattern: 'date_prefix', as_zip: true };
  const saved = { format: 'original', max_edge: null, quality: 95, strip_gps: false, strip_exif: false };
  const mailed = { format: 'jpg', max_edge: 1920, quality: 82, strip_gps: true, strip_exif: true };
  expect(backend.callsOf('start_export')).toEqual([
    { req: { ...both, ...saved, output_dir: '/out/a.zip', open_in_email: false } },
    { req: { ...both, ...mailed, output_dir: '', open_in_email: true } },
  ]);
  expect(JSON.stringify(backend.callsOf('plugin:dialog|save'))).toMatch(
    /Tolvek_frameGrove_Export_\d{4}-\d\d-\d\d\.zip/,
  );
});

test('one file goes to a folder: backing out starts nothing, and a refusal is shown', async () => {
  const folders = [null, '/out'];
  const backend = fakeBackend({
    'plugin:dialog|open': () => folders.shift(),
    start_export: () => Promise.reject(new Error('Keine online verfügbaren Dateien zum Exportieren gefunden.')),
  });
  open({ items: someAssets(1), initialMode: 'save' });
  await press('Export (1)');
  await press('Export (1)');

  expect((await screen.findByRole('alert')).textContent).toBe('No online files found to export.');
  expect(backend.callsOf('start_export')).toMatchObject([{ req: { output_dir: '/out', as_zip: false } }]);
  await choosePreset(/Email/);
  expect(screen.queryByRole('alert')).toBeNull();
});

test('a slideshow takes the online items, the chosen size and the settings of the studio', async () => {
  const backend = fakeBackend({ 'plugin:dialog|save': () => '/out/a.mp4', start_slideshow_export: () => null });
  const slideshowConfig = { ...DEFAULT_SLIDESHOW_CONFIG, durationSec: 9, musicPaths: ['/a.mp3'] };
  open({ items: [anAsset(1), anAsset(2, { is_online: false }), anAsset(3)], initialMode: 'save', slideshowConfig });
  await choosePreset(/MP4/);
  await press('Export as MP4…');
  await press(/Format, Size/);
  await userEvent.selectOptions(screen.getByLabelText('Longest edge'), '2560');
  await choosePreset(/MP4/);
  fireEvent.change(screen.getByRole('slider'), { target: { value: 100 } });
  await press('Export as MP4…');

  const show = {
    asset_ids: [1, 3],
    output_path: '/out/a.mp4',
    fps: 30,
    slide_duration_sec: 9,
    music_paths: ['/a.mp3'],
  };
  expect(backend.callsOf('start_slideshow_export')).toMatchObject([
    { req: { ...show, width: 1920, height: 1080, crf: 22 } },
    { req: { ...show, width: 2560, height: 1440, crf: 18 } },
  ]);
});

test('a slideshow of offline items asks for no target', async () => {
  fakeBackend();
  open({ items: [anAsset(1, { is_online: false })], initialMode: 'mp4' });
  await press('Export as MP4…');
  expect(screen.getByRole('alert').textContent).toBe('No online files found to export.');
});

test('the progress and the cancel button belong to the job of the current mode', async () => {
  const on = open({
    progress: { ...IDLE_EXPORT_PROGRESS, is_exporting: true, status: 'running', current: 1, total: 3 },
    slideshowProgress: { ...IDLE_SLIDESHOW_EXPORT, is_exporting: true, status: 'muxing', progress_pct: 92.4 },
  });
  const percent = () => screen.getByRole('progressbar').getAttribute('aria-valuenow');
  expect(percent()).toBe('33');
  expect(screen.getByRole('button', { name: /Open email/ })).toHaveProperty('disabled', true);

  await choosePreset(/MP4/);
  expect(percent()).toBe('92');
  await press('Cancel');
  await userEvent.keyboard('{Escape}');
  expect([on.onCancelSlideshow, on.onCancel, on.onClose].map((call) => call.mock.calls.length)).toEqual([1, 0, 0]);
});

test.each<[Partial<ExportProgress>, string]>([
  [{ status: 'done', output_path: '/a.ZIP' }, '2 files exported successfully!Done/a.ZIPShow ZIP in the file manager'],
  [{ status: 'done', failed: 1, output_path: '/a.jpg' }, '2 exported, 1 failed.Done/a.jpgShow in the file manager'],
  [{ status: 'cancelled', output_path: '/a.jpg' }, 'Export cancelled (2 done).'],
  [{ status: 'error', output_path: '/a.jpg' }, 'Export failed./a.jpgShow in the file manager'],
])('the outcome %j', (fields, text) => {
  open({ progress: { ...IDLE_EXPORT_PROGRESS, exported_ok: 2, ...fields } });
  expect(screen.getByRole('status').textContent).toBe(text);
});

test('a slideshow that had to leave a file out says which', async () => {
  const error = 'Nicht lesbar und in der Diashow ausgelassen: /a.mp4';
  open({ slideshowProgress: { ...IDLE_SLIDESHOW_EXPORT, status: 'done', output_path: '/show.mp4', error } });
  await choosePreset(/MP4/);
  expect(screen.getByRole('status').textContent).toContain('Unreadable and left out of the slideshow: /a.mp4');
});
