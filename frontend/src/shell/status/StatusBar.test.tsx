import { fireEvent, screen, within } from '@testing-library/react';
import { expect, it, vi } from 'vitest';
import type { Album } from '@/client/records';
import { anAlbum, someStats } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { IDLE_AI_JOB, IDLE_EXPORT_PROGRESS, IDLE_SCAN_PROGRESS, IDLE_SLIDESHOW_EXPORT } from '../state/progressStore';
import { StatusBar } from './StatusBar';

function renderBar(fields: Partial<Parameters<typeof StatusBar>[0]> = {}, language = 'en') {
  const on = {
    onAddSelectionToAlbum: vi.fn(),
    onMoveSelectionToAlbum: vi.fn(),
    onOpenNewAlbumFromSelection: vi.fn(),
  };
  const idle = () => {};
  renderWithI18n(
    <StatusBar
      progress={IDLE_SCAN_PROGRESS}
      aiJob={IDLE_AI_JOB}
      convertJobs={[]}
      exportProgress={IDLE_EXPORT_PROGRESS}
      slideshowExport={IDLE_SLIDESHOW_EXPORT}
      stats={someStats()}
      albums={[]}
      archiveFolders={[]}
      checkedCount={1}
      checkedVideoCount={0}
      slideshowEnabled
      albumsEnabled
      archiveConverterEnabled
      isArchiveView={false}
      isManualAlbumView={false}
      currentAlbumId={null}
      canMoveFiles
      canDeleteFiles
      onTogglePause={idle}
      onToggleAiPause={idle}
      onClearSelection={idle}
      onArchiveSelection={idle}
      onAssignSelectionToArchiveFolder={idle}
      onRemoveSelectionFromAlbum={idle}
      onOpenBatchConverter={idle}
      onOpenConvertQueue={idle}
      onOpenSlideshow={idle}
      onOpenExport={idle}
      onOpenCompare={idle}
      onOpenMetadataEdit={idle}
      onOpenContactSheet={idle}
      onOpenMoveModal={idle}
      onOpenDeleteModal={idle}
      {...on}
      {...fields}
    />,
    language,
  );
  return on;
}

const smart = anAlbum(1, { is_smart: true });
const folder = anAlbum(2, { is_folder: true });
const [shown, other] = [anAlbum(3), anAlbum(4)];

it.each<[string, { albums: Album[]; inAlbum: boolean; copy?: boolean }, string[], string | null]>([
  ['no manual album: the dialog at once', { albums: [smart, folder], inAlbum: false }, [], null],
  ['elsewhere: adds', { albums: [smart, folder, shown], inAlbum: false }, ['Add to album', 'Album 3'], 'add 3'],
  ['in an album: moves to another', { albums: [shown, other], inAlbum: true }, ['Move to another album'], 'move 4'],
  [
    'in an album, copying: adds',
    { albums: [shown, other], inAlbum: true, copy: true },
    ['Copy to another album'],
    'add 4',
  ],
  ['in the only album', { albums: [shown], inAlbum: true }, ['No other manual albums available.'], null],
])('the Album button, %s', (_, { albums, inAlbum, copy }, texts, outcome) => {
  const on = renderBar({ albums, isManualAlbumView: inAlbum, currentAlbumId: inAlbum ? shown.id : null });
  fireEvent.click(screen.getByLabelText('Album'));
  const menu = screen.queryByRole('menu');
  expect(on.onOpenNewAlbumFromSelection).toHaveBeenCalledTimes(menu ? 0 : 1);
  if (!menu) return;

  if (copy) fireEvent.click(within(menu).getByRole('radio', { name: 'Copy' }));
  for (const text of texts) within(menu).getByText(text);
  const names = within(menu)
    .queryAllByText(/^Album \d$/)
    .map((item) => item.textContent);
  expect(names).toEqual(outcome ? [`Album ${outcome.slice(-1)}`] : []);
  within(menu).getByText('Create new album');
  if (!outcome) return;

  fireEvent.click(within(menu).getByText(`Album ${outcome.slice(-1)}`));
  const [kind, id] = outcome.split(' ');
  expect(kind === 'move' ? on.onMoveSelectionToAlbum : on.onAddSelectionToAlbum).toHaveBeenCalledWith(Number(id));
  expect(kind === 'move' ? on.onAddSelectionToAlbum : on.onMoveSelectionToAlbum).not.toHaveBeenCalled();
  expect(screen.queryByRole('menu')).toBeNull();
});

it.each([
  [0, false, '4%', 'Pause'],
  [37.6, false, '38%', 'Pause'],
  [150, true, '100%', 'Resume'],
])('a scan at %s percent, paused %s, fills %s of its bar', (percent, paused, width, button) => {
  renderBar({
    checkedCount: 0,
    progress: { ...IDLE_SCAN_PROGRESS, is_scanning: true, is_paused: paused, progress_pct: percent },
  });
  const fill = screen.getByRole('progressbar').firstElementChild as HTMLElement;
  expect(fill.style.width).toBe(width);
  expect(fill.className).toContain(paused ? 'amber' : 'indigo');
  screen.getByRole('button', { name: button });
});

it.each([
  ['en', 1, 2, '1 Photo · 2 Videos'],
  ['fr', 0, 1, '0 Photo · 1 Vidéo'],
  ['de', 2, 1, '2 Fotos · 1 Video'],
])('in %s, %i photos and %i videos read "%s"', (language, total_images, total_videos, text) => {
  renderBar({ checkedCount: 0, stats: someStats({ total_images, total_videos }) }, language);
  screen.getByText(text);
});

it('names one checked video as one', () => {
  renderBar({ checkedVideoCount: 1 });
  screen.getByText('1 Video');
});
