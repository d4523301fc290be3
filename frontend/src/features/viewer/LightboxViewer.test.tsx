import { fireEvent, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import type { Asset } from '@/client/records';
import { fakeBackend } from '@/testing/fakeBackend';
import { anAsset, someAssets } from '@/testing/records';
import { renderWithI18n } from '@/testing/render';
import { LightboxViewer } from './LightboxViewer';

/** Every picture loads as 600 × 400, unless its address says that it is broken. */
class LoadingImage {
  naturalWidth = 0;
  naturalHeight = 400;
  onload?: () => void;
  private url = '';
  decode = async () => {};
  get src() {
    return this.url;
  }
  set src(url: string) {
    this.url = url;
    this.naturalWidth = url.includes('broken') ? 0 : 600;
    queueMicrotask(() => this.onload?.());
  }
}

beforeEach(() => void vi.stubGlobal('Image', LoadingImage));
afterEach(() => void vi.unstubAllGlobals());

function open(items: Asset[]) {
  const backend = fakeBackend({
    ensure_hd_preview: ({ assetId }) => `/previews/${assetId}.jpg`,
    save_image_crop: () => ({ file_name: 'copy.jpg', width: 6, height: 4 }),
    'plugin:dialog|save': () => '/out/copy.jpg',
  });
  const on = {
    onClose: vi.fn(),
    onSetRating: vi.fn(),
    onToggleFavorite: vi.fn(),
    onSetPickFlag: vi.fn(),
    onRequestDelete: vi.fn(),
  };
  function Host() {
    const [index, setIndex] = useState(0);
    return <LightboxViewer items={items} currentIndex={index} onChangeIndex={setIndex} {...on} />;
  }
  renderWithI18n(<Host />);
  return { backend, ...on };
}

const press = (...keys: string[]) => keys.forEach((key) => fireEvent.keyDown(window, { key }));
const click = (text: string) => fireEvent.click(screen.getByText(text));
const picture = (asset: Asset) => screen.findByAltText<HTMLImageElement>(asset.file_name);
const saveButton = () => screen.getByText<HTMLButtonElement>('Next to original');

test('falls back on the preview and the thumbnail, and never leaves another photo under a name', async () => {
  const broken = { abs_path: '/broken.jpg', thumb_path: '/thumb.jpg' };
  const items = [anAsset(1, broken), anAsset(2, broken), anAsset(3, { ...broken, thumb_path: null })];
  const { backend } = open(items);
  backend.handlers.ensure_hd_preview = ({ assetId }) => (assetId === 1 ? '/preview.jpg' : Promise.reject('no'));
  expect((await picture(items[0]!)).src).toContain('preview.jpg');

  press('c', 'ArrowRight');
  expect(saveButton().disabled).toBe(true);
  expect((await picture(items[1]!)).src).toContain('thumb.jpg');
  expect(saveButton().disabled).toBe(false);

  press('ArrowRight');
  await screen.findByText('This photo cannot be shown');
  expect(document.querySelector('img')).toBeNull();
  expect(saveButton().disabled).toBe(true);
});

test('asks for no preview of the photos that a held key passes', async () => {
  const items = someAssets(20, 1, { format_tag: 'HEIC' });
  const { backend } = open(items);
  press(...Array<string>(15).fill('ArrowRight'));

  const asked = () => backend.callsOf('ensure_hd_preview').map((args) => (args as { assetId: number }).assetId);
  await waitFor(() => expect(asked()).toEqual([16, 17, 18, 15]));
});

test('keys mark the asset, and Escape steps back one thing at a time', async () => {
  const asset = anAsset(7, { pick_flag: 'pick', read_only: true });
  const on = open([asset]);
  await picture(asset);

  press('3', 'F', 'p', 'x', 'Delete', 'ArrowRight', 'e', 'c', 'Escape');
  expect(on.onSetRating.mock.calls).toEqual([[7, 3]]);
  expect(on.onToggleFavorite.mock.calls).toEqual([[7]]);
  expect(on.onSetPickFlag.mock.calls.map(([, flag]) => flag)).toEqual([null, 'reject']);
  expect(on.onRequestDelete).not.toHaveBeenCalled();
  expect(screen.queryByText('Visible area')).toBeNull();

  press('Escape');
  expect(on.onClose).not.toHaveBeenCalled();
  press('Escape');
  expect(on.onClose).toHaveBeenCalled();
});

test('an edit of a read-only photo is saved elsewhere, and does not pass to the next photo', async () => {
  const items = [anAsset(1, { file_name: 'IMG_1.jpeg', read_only: true }), anAsset(2)];
  const { backend } = open(items);
  await picture(items[0]!);
  press('e');
  click('B&W');
  expect(screen.getByLabelText<HTMLInputElement>('Warmth').disabled).toBe(true);
  await waitFor(async () => expect((await picture(items[0]!)).style.filter).toContain('grayscale'));
  fireEvent.mouseDown(screen.getByText('Hold for original'));
  expect((await picture(items[0]!)).style.filter).toBe('');
  press('e', 'e');
  expect((await picture(items[0]!)).style.filter).toContain('grayscale');

  click('Next to original');
  expect((await screen.findByRole('alert')).textContent).toContain('read-only');
  await waitFor(() => expect(saveButton().disabled).toBe(false));
  click('Save as…');
  await screen.findByText('Edited version saved: copy.jpg (6 × 4 px)');
  expect(backend.callsOf('plugin:dialog|save')).toMatchObject([{ options: { defaultPath: 'IMG_1_edit.jpg' } }]);
  expect(backend.callsOf('save_image_crop')).toMatchObject([
    { req: { width: 1, height: 1, output_path: '/out/copy.jpg', adjustments: { grayscale: true, contrast: 14 } } },
  ]);

  press('ArrowRight');
  expect((await picture(items[1]!)).style.filter).toBe('');
  expect(saveButton().disabled).toBe(true);
});
