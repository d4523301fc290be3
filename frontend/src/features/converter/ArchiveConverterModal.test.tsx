import { screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { expect, test, vi } from 'vitest';
import type { Asset, ConvertProgress } from '@/client/records';
import { fakeBackend } from '@/testing/fakeBackend';
import { anAsset, someAssets } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { ArchiveConverterModal } from './ArchiveConverterModal';

function open(videos: Asset[], jobs: ConvertProgress[] = []) {
  const on = { onClose: vi.fn(), onJobsStarted: vi.fn(), onCancelJob: vi.fn() };
  renderWithI18n(<ArchiveConverterModal videos={videos} jobs={jobs} {...on} />);
  return on;
}

const aJob = (number: number, fields: Partial<ConvertProgress> = {}): ConvertProgress => ({
  job_id: `conv-${number}`,
  asset_id: number,
  file_name: `${number}.avi`,
  preset: 'h264_mp4',
  status: 'queued',
  progress_pct: 0,
  output_path: null,
  error: null,
  ...fields,
});

test('a repair never deinterlaces, and a read-only video keeps all originals', async () => {
  const backend = fakeBackend({ 'plugin:dialog|open': () => '/out', start_archive_convert: () => [aJob(1)] });
  const on = open([anAsset(1), anAsset(2, { read_only: true })]);

  await userEvent.click(screen.getByText('Advanced options'));
  expect(screen.getByLabelText(/Keep original/)).toMatchObject({ checked: true, disabled: true });
  await userEvent.click(screen.getByLabelText(/Copy ratings/));
  await userEvent.click(screen.getByText('Repair'));
  expect(screen.queryByRole('combobox')).toBeNull();
  await userEvent.click(screen.getByText('Start Conversion (2)'));

  await vi.waitFor(() => expect(on.onJobsStarted).toHaveBeenCalledWith([aJob(1)]));
  const req = {
    asset_ids: [1, 2],
    preset: 'remux_repair',
    deinterlace: 'off',
    keep_original: true,
    output_dir: '/out',
    preserve_timestamps: true,
    copy_app_metadata: false,
  };
  expect(backend.callsOf('start_archive_convert')).toEqual([{ req }]);
});

test('nothing starts without a folder, and a refusal is shown translated', async () => {
  const folders = [null, '/out'];
  const backend = fakeBackend({
    'plugin:dialog|open': () => folders.shift(),
    start_archive_convert: () => Promise.reject('Keine Videos zum Konvertieren ausgewählt.'),
  });
  const on = open(someAssets(4));
  expect(screen.queryByText('1.jpg')).toBeNull();

  await userEvent.click(screen.getByText('Start Conversion (4)'));
  await userEvent.click(screen.getByText('Start Conversion (4)'));
  await screen.findByText('No videos selected for conversion.');
  expect(backend.callsOf('start_archive_convert')).toMatchObject([{ req: { deinterlace: 'auto_25p' } }]);

  await userEvent.keyboard('{Escape}');
  expect(on.onClose).not.toHaveBeenCalled();
});

test('the queue counts all jobs, lists twelve, and cancels those that have no outcome', async () => {
  const finished = Array.from({ length: 13 }, (_, index) => aJob(index + 3, { status: 'done', progress_pct: 100 }));
  const failed = aJob(2, { status: 'error', error: 'Video nicht im Katalog gefunden' });
  const on = open([], [aJob(1, { status: 'running', progress_pct: 37.5 }), failed, ...finished]);

  expect(screen.getByText('Start Conversion (0)')).toHaveProperty('disabled', true);
  for (const text of ['Conversion Queue (15)', '38%', 'Video not found in the catalog']) screen.getByText(text);
  expect(screen.getAllByRole('listitem')).toHaveLength(12);
  await userEvent.click(screen.getByTitle('Cancel'));
  expect(on.onCancelJob).toHaveBeenCalledWith('conv-1');
});
