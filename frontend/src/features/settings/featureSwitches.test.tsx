import { fireEvent, screen, waitFor, within } from '@testing-library/react';
import { expect, test } from 'vitest';
import type { FeatureFlags } from '@/client/records';
import { DEFAULT_SETTINGS } from '@/shell/state/useSettings';
import { aDetail, anAlbum, anAsset } from '@/testing/records';
import { renderApp, tileOf } from '@/testing/renderApp';

const VIDEO = anAsset(1, { media_type: 'video' });
const ALL_ON: FeatureFlags = { ...DEFAULT_SETTINGS.features, ai_semantic_search: true };

/** The main screen with every panel open and a video checked, beneath the dialog's switches. */
async function openEverything() {
  await renderApp([VIDEO], {
    get_settings: () => ({ ...DEFAULT_SETTINGS, features: ALL_ON }),
    list_albums: () => [anAlbum(1)],
    get_asset_detail: () => aDetail(VIDEO),
    get_asset_tags: () => [],
    get_on_this_day: () => [{ year: 2020, years_ago: 4, items: [VIDEO] }],
  });
  fireEvent.click(tileOf(1), { ctrlKey: true });
  for (const text of ['Filter', 'Memories', 'Details']) fireEvent.click(screen.getByText(text));
  fireEvent.click(await screen.findByText('More Actions'));
  await screen.findByText('Memory Slideshow');
  fireEvent.click(screen.getByText('Settings'));
  fireEvent.click(await screen.findByText('Modules'));
  fireEvent.click(screen.getByText('Slideshow, Archive & Local AI'));
}

const isShown = (text: string) =>
  [...screen.queryAllByText(text), ...screen.queryAllByTitle(text)].some((match) => !match.closest('[role=dialog]'));
const flip = (label: string) => fireEvent.click(within(screen.getByRole('dialog')).getByLabelText(label));

const GOVERNED = {
  Timeline: ['Included in Timeline – click to hide'],
  Folders: ['Root 1'],
  'Offline World Map': ['World Map'],
  'On this day (Memories)': ['Memories', 'Memory Slideshow'],
  Filter: ['Filter', 'Favorites'],
  Albums: ['Albums', 'Album', 'Add to album'],
  'Organization & Tags': ['Culling', 'No tags assigned'],
  Stacks: ['Stacks'],
  Slideshow: ['Slideshow', 'Slideshow (1)', 'Memory Slideshow'],
  Legacy: ['Archive / convert video…'],
  'People & Face Recognition': ['People'],
  'Index semantically': ['AI'],
};

test('each switch hides what it governs', async () => {
  await openEverything();
  for (const [label, texts] of Object.entries(GOVERNED)) {
    await waitFor(() => expect(texts.filter(isShown)).toEqual(texts));
    flip(label);
    expect(texts.filter(isShown)).toEqual([]);
    flip(label);
  }

  fireEvent.click(screen.getByText('People'));
  flip('People & Face Recognition');
  screen.getByRole('heading', { name: 'Timeline', level: 1 });
}, 60_000);
