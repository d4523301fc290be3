import { act, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import type { Asset } from '@/client/records';
import { IDLE_SLIDESHOW_EXPORT } from '@/shell/state/progressStore';
import { fakeBackend } from '@/testing/fakeBackend';
import { anAsset, someAssets } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { renderApp } from '@/testing/renderApp';
import { DEFAULT_SLIDESHOW_CONFIG, type SlideshowConfig } from './slideshowConfig';
import { SlideshowPlayer } from './SlideshowPlayer';

// jsdom loads no pictures.
vi.mock('@/features/viewer/pictureLoading', () => ({
  loadBestPicture: async (photo: Asset) => ({ src: `picture-${photo.id}` }),
  preloadPicture: async () => null,
}));

const aVideo = (id: number) => anAsset(id, { media_type: 'video' });

describe('the studio', () => {
  async function openStudio(assets: Asset[], handlers = {}) {
    const backend = await renderApp(assets, handlers);
    fireEvent.click(screen.getByTitle('Open Slideshow Studio'));
    return { backend, studio: within(await screen.findByRole('dialog')) };
  }

  test('its choices decide the playlist and the display, and outlast a preset', async () => {
    const { backend, studio } = await openStudio([anAsset(1), aVideo(2), anAsset(3, { is_online: false })], {
      list_monitors: () => [
        { index: 0, name: 'Monitor 1 (Hauptbildschirm)', width: 800, height: 600, is_primary: true },
        { index: 1, name: 'Monitor 2 (TV / Zweitmonitor)', width: 3840, height: 2160, is_primary: false },
      ],
    });
    studio.getByText('2 items ready (incl. 1 video)');

    fireEvent.click(studio.getByText('Videos & Display'));
    await studio.findByText('Display 2 – TV / second display (3840×2160)');
    studio.getByText('Display 1 – main display (800×600)');
    fireEvent.change(studio.getByLabelText('Display'), { target: { value: '1' } });
    expect(studio.getByRole('radio', { checked: true }).textContent).toMatch(/^Custom/);
    fireEvent.click(studio.getByText('Classic'));
    studio.getByText('6s per photo · fade');
    expect(studio.queryByText('Longest clip')).toBeNull();
    fireEvent.change(studio.getByLabelText('Video playback'), { target: { value: 'skip' } });

    fireEvent.click(studio.getByText('Start (1)'));
    await screen.findByTitle('Exit slideshow (Esc)');
    await vi.waitFor(() => expect(backend.callsOf('set_slideshow_fullscreen')).toHaveLength(1));
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(backend.callsOf('set_slideshow_fullscreen')).toEqual([
      { monitorIndex: 1, fullscreen: true },
      { monitorIndex: null, fullscreen: false },
    ]);
  });

  test('it lists ten tracks by their names, and follows an export', async () => {
    const { backend, studio } = await openStudio([anAsset(1)], {
      'plugin:dialog|open': () => '/music',
      list_audio_files_in_dir: () => Array.from({ length: 12 }, () => '/music/AC\\DC.mp3'),
    });
    fireEvent.click(studio.getByText('Background Music & Audio Ducking'));
    fireEvent.click(studio.getByText('Folder…'));
    await studio.findByText('10. AC\\DC.mp3');
    studio.getByText('… and 2 more tracks');

    const running = { ...IDLE_SLIDESHOW_EXPORT, is_exporting: true, current_slide: 2, total_slides: 1200 };
    backend.emit('slideshow-export-progress', { ...running, status: 'rendering' });
    studio.getByText('Rendering slide 2 / 1,200…');
    expect(studio.getByText('Export as MP4…')).toHaveProperty('disabled', true);
    fireEvent.click(studio.getByText('Cancel'));
    expect(backend.callsOf('cancel_slideshow_export')).toHaveLength(1);
    backend.emit('slideshow-export-progress', { ...IDLE_SLIDESHOW_EXPORT, status: 'cancelled' });
    expect(studio.queryByRole('status')).toBeNull();
    backend.emit('slideshow-export-progress', {
      ...IDLE_SLIDESHOW_EXPORT,
      status: 'error',
      error: 'Foto-Folie rendern: x',
    });
    expect(studio.getAllByText('Rendering photo slide: x')).toHaveLength(2);
  });
});

describe('the player', () => {
  beforeEach(() => void vi.useFakeTimers());
  afterEach(() => void vi.useRealTimers());

  const pass = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));
  const shown = () => [...document.querySelectorAll('img')].map((image) => image.getAttribute('src'));
  const counter = () => document.querySelector('footer')!.textContent;

  async function press(...keys: string[]) {
    for (const key of keys) fireEvent.keyDown(window, { key });
    await pass(0);
  }

  async function play(items: Asset[], fields: Partial<SlideshowConfig>, handlers = {}) {
    fakeBackend(handlers);
    const props = {
      config: { ...DEFAULT_SLIDESHOW_CONFIG, fullscreen: false, ...fields },
      onClose: vi.fn(),
      onSetRating: vi.fn(),
      onToggleFavorite: vi.fn(),
    };
    const { rerender } = renderWithI18n(<SlideshowPlayer items={items} {...props} />);
    await pass(0);
    return { ...props, setItems: (changed: Asset[]) => rerender(<SlideshowPlayer items={changed} {...props} />) };
  }

  test('photos cross-fade in time, a rating buys more of it, and without a loop the last one stays', async () => {
    const player = await play(someAssets(2), { loop: false });
    await press('ArrowLeft', '3', 'F');
    expect(player.onSetRating).toHaveBeenCalledWith(1, 3);
    expect(player.onToggleFavorite).toHaveBeenCalledWith(1);

    await pass(4000);
    player.setItems([anAsset(1, { rating: 3 }), anAsset(2)]);
    await pass(4999);
    expect(shown()).toEqual(['picture-1']);
    await pass(1);
    expect(shown()).toEqual(['picture-1', 'picture-2']);
    await pass(5000);
    expect(shown()).toEqual(['picture-2']);
    screen.getByText('Paused — press Space to resume');
  });

  test('shuffling keeps the photo and loses none, and the show survives a shrinking list', async () => {
    const player = await play(someAssets(5), { transition: 'none' });
    await press('ArrowLeft', 's');
    expect([counter(), ...shown()]).toEqual(['1 / 5', 'picture-5']);
    const seen = new Set();
    for (let step = 0; step < 5; step++) {
      await press('ArrowRight');
      seen.add(shown()[0]);
    }
    expect(seen.size).toBe(5);
    await press('S');
    expect([counter(), ...shown()]).toEqual(['5 / 5', 'picture-5']);

    player.setItems(someAssets(2));
    await pass(0);
    expect([counter(), ...shown()]).toEqual(['2 / 2', 'picture-2']);
  });

  test.each([
    ['is cut in clip mode', 'clip', () => new Promise(() => {}), 12_000],
    ['that cannot be played is passed over', 'full', () => Promise.reject(new Error('damaged')), 2000],
    ['that has gone is passed over', 'full', () => ({ is_online: false }), 2000],
  ] as const)('a video %s', async (_, videoMode, get_video_playback_info, ms) => {
    await play([aVideo(1), anAsset(2)], { videoMode }, { get_video_playback_info });
    await pass(ms - 1);
    expect(counter()).toBe('1 / 2');
    await pass(1);
    expect(shown()).toEqual(['picture-2']);
  });
});
