import { expect, test } from 'vitest';
import { fakeBackend } from '@/testing/fakeBackend';
import { commandClient as client } from './commandClient';

test.each([
  ['get_settings', () => client.getSettings(), {}],
  ['trigger_scan', () => client.triggerScan(), { rootId: null }],
  [
    'get_timeline_buckets',
    () => client.getTimelineBuckets(undefined, 'all'),
    { rootId: null, rootIds: null, mediaType: null },
  ],
  [
    'get_timeline_buckets',
    () => client.getTimelineBuckets(3, 'video'),
    { rootId: 3, rootIds: null, mediaType: 'video' },
  ],
  [
    'delete_assets',
    () => client.deleteAssets([1]),
    { req: { asset_ids: [1], permanent: false, include_companions: true } },
  ],
])('%s is sent with its defaults', async (command, call, args) => {
  const backend = fakeBackend({ [command]: () => null });
  await call();
  expect(backend.callsOf(command)).toEqual([args]);
});

test('a failure arrives as a plain text', async () => {
  fakeBackend();
  await expect(client.listTags()).rejects.toBe('Command list_tags not found');
});

test.each([
  [null, []],
  ['/a', ['/a']],
  [
    ['/a', '/b'],
    ['/a', '/b'],
  ],
])('a chooser for several answers a list for %j', async (answer, paths) => {
  fakeBackend({ 'plugin:dialog|open': () => answer });
  expect(await client.pickDirectories()).toEqual(paths);
});

test('addresses', () => {
  expect(client.toAssetUrl('')).toBeNull();
  expect(client.toAssetUrl('/a/#1 ?%.jpg')).toBe('asset://localhost/%2Fa%2F%231%20%3F%25.jpg');
  expect(
    client.buildVideoStreamUrl(
      { server_port: 81, session_token: 'ab', asset_id: 7 },
      { mode: 'transcode', startSec: 75.5, aspect: '4:3' },
    ),
  ).toBe('http://127.0.0.1:81/stream/ab/7?mode=transcode&start=75.50&deint=auto&aspect=4:3');
});
