import { fireEvent, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ComponentProps } from 'react';
import { beforeEach, expect, test, vi } from 'vitest';
import type { VideoPlaybackInfo } from '@/client/records';
import { until } from '@/testing/deferred';
import { fakeBackend } from '@/testing/fakeBackend';
import { anAsset } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { feedTranscode } from './transcodeFeed';
import { UniversalVideoPlayer } from './UniversalVideoPlayer';

// There is no media stack here. The feed is tested in the real window.
vi.mock('./transcodeFeed');

beforeEach(() => {
  vi.spyOn(HTMLMediaElement.prototype, 'load').mockReturnValue();
  vi.mocked(feedTranscode).mockReset().mockResolvedValue(true);
});

const CLIP = anAsset(7, { media_type: 'video' });
const INFO = { asset_id: 7, server_port: 1, session_token: 't', duration_sec: 200, is_online: true };

const video = () => document.querySelector('video')!;
const shownTime = () => screen.getByRole('timer').textContent;
const queryOf = (url: string) => url.split('?')[1];
const transcodes = () => vi.mocked(feedTranscode).mock.calls.map(([, urlAt]) => queryOf(urlAt(0)));

async function show(
  info: Partial<VideoPlaybackInfo>,
  props: Partial<ComponentProps<typeof UniversalVideoPlayer>> = {},
) {
  fakeBackend({ get_video_playback_info: () => ({ ...INFO, ...info }) });
  renderWithI18n(<UniversalVideoPlayer asset={CLIP} {...props} />);
  await until(() => !!video()?.src || transcodes().length > 0);
  fireEvent.canPlay(video());
}

function playTo(currentTime: number) {
  fireEvent.timeUpdate(video(), { target: { currentTime } });
}

test('a transcode counts from its start, and restarts once for every committed seek', async () => {
  await show({ direct_compatible: false }, { initialStartSec: 42 });
  expect(shownTime()).toBe('0:42');
  playTo(20);
  expect(shownTime()).toBe('1:02');

  const slider = screen.getAllByRole('slider')[0]!;
  for (const value of [150, 42]) fireEvent.change(slider, { target: { value } });
  fireEvent.pointerUp(slider);
  fireEvent.mouseUp(slider);
  expect(transcodes()).toEqual(Array(2).fill('mode=transcode&start=42.00&deint=auto&aspect=auto'));
  expect(vi.mocked(feedTranscode).mock.calls.map(([, , signal]) => signal.aborted)).toEqual([true, false]);

  screen.getByText('Universal Engine decoding legacy format…');
  fireEvent.canPlay(video());
  expect(screen.queryByRole('status')).toBeNull();
});

test('position, speed and volume survive a change between direct and transcode', async () => {
  await show({ direct_compatible: true }, { initialStartSec: 42 });
  expect(video().currentTime).toBe(42);
  fireEvent.waiting(video());
  playTo(95.3);
  expect(screen.queryByRole('status')).toBeNull();
  await userEvent.selectOptions(screen.getByTitle('Playback speed'), '2×');
  fireEvent.change(screen.getByTitle('Volume'), { target: { value: 0 } });

  await userEvent.selectOptions(screen.getByLabelText('Aspect:'), '16:9');
  expect(transcodes()).toEqual(['mode=transcode&start=95.30&deint=auto&aspect=16:9']);
  fireEvent.canPlay(video());
  playTo(4.7);

  await userEvent.selectOptions(screen.getByLabelText('Aspect:'), 'Auto');
  expect(queryOf(video().src)).toBe('mode=auto&start=0.00&deint=auto&aspect=auto');
  playTo(0);
  expect(shownTime()).toBe('1:40');
  fireEvent.canPlay(video());
  expect(video()).toMatchObject({ currentTime: 100, playbackRate: 2, muted: true });
});

test('a direct video that fails goes on as a transcode, and only a failed transcode is an error', async () => {
  await show({ direct_compatible: true });
  playTo(12);
  fireEvent.error(video());
  expect(transcodes()).toEqual(['mode=transcode&start=12.00&deint=auto&aspect=auto']);
  expect(screen.queryByRole('alert')).toBeNull();

  fireEvent.error(video());
  vi.mocked(feedTranscode).mockRejectedValue(new Error('Too Many Active Streams'));
  await userEvent.click(screen.getByText('Force Universal Engine'));
  await screen.findByText(/Video could not be decoded/);
  expect(transcodes()).toHaveLength(2);
});

test('an empty transcode is the end after a seek, and an error at the beginning', async () => {
  const onEnded = vi.fn();
  await show({ direct_compatible: false }, { onEnded });
  vi.mocked(feedTranscode).mockResolvedValue(false);
  const slider = screen.getAllByRole('slider')[0]!;
  fireEvent.change(slider, { target: { value: 200 } });
  fireEvent.pointerUp(slider);
  await until(() => onEnded.mock.calls.length === 1);
  expect([screen.queryByRole('status'), screen.queryByRole('alert')]).toEqual([null, null]);

  await userEvent.keyboard('[Space]');
  expect(transcodes().at(-1)).toContain('start=0.00');
  await screen.findByText(/Video could not be decoded/);
});

test('forcing the engine repeats a failed request for information', async () => {
  const backend = fakeBackend({ get_video_playback_info: () => Promise.reject('Video nicht im Katalog gefunden') });
  renderWithI18n(<UniversalVideoPlayer asset={CLIP} />);
  await screen.findByText('Video not found in the catalog');

  backend.handlers.get_video_playback_info = () => ({ ...INFO, direct_compatible: true });
  await userEvent.click(screen.getByText('Force Universal Engine'));
  await until(() => transcodes().length === 1);
});

test('Space plays, unless a control has the focus', async () => {
  const play = vi.spyOn(HTMLMediaElement.prototype, 'play').mockResolvedValue();
  await show({ direct_compatible: true });
  await userEvent.keyboard('[Space]');
  screen.getByTitle('Playback speed').focus();
  await userEvent.keyboard('[Space]');
  expect(play).toHaveBeenCalledOnce();
});
