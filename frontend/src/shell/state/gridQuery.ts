/** What the grid asks the back end for, and the fetching of it. */

import { commandClient } from '@/client/commandClient';
import type { Asset, FeatureFlags, TimelineBucket } from '@/client/records';
import type { AssetQuery } from '@/client/requests';
import type { FilterState } from './useFilters';
import type { Place } from './useNavigation';

export const ASSET_PAGE_SIZE = 240;
/** The back end cuts a longer page. */
const MAX_PAGE_SIZE = 1000;
const SEMANTIC_HITS = 160;

export interface GridQuery {
  filter: Omit<AssetQuery, 'offset' | 'limit'>;
  /** Set while the semantic search is in effect; it then replaces `filter`. */
  semanticText: string | null;
  /** The buckets know only roots and media type. Under any other filter their counts and offsets would be wrong. */
  hasBuckets: boolean;
}

export function gridQueryFor(
  place: Place,
  filters: FilterState,
  features: FeatureFlags,
  timelineRootIds: number[] | null,
): GridQuery {
  const view = place.activeView;
  const filter = {
    root_id: view === 'folder' ? place.selectedRootId : null,
    root_ids: view === 'timeline' ? timelineRootIds : null,
    rel_dir: view === 'folder' ? place.selectedRelDir : null,
    include_subdirs: true,
    album_id: view === 'album' ? place.selectedAlbumId : null,
    tag_id: view === 'tag' ? place.selectedTagId : null,
    person_ids: place.personFilterIds,
    search: filters.debouncedSearch || undefined,
    media_type: filters.mediaTypeFilter,
    min_rating: filters.minRating || undefined,
    favorites_only: filters.favoritesOnly || undefined,
    archived_mode: view === 'archive' ? 'only' : 'exclude',
    archive_folder_id: view === 'archive' ? place.selectedArchiveFolderId : null,
    pick_flag: filters.pickFlagFilter,
    collapse_stacks: features.live_burst_stacking && filters.collapseStacks,
  };
  const search = filters.debouncedSearch.trim();
  const narrowed =
    filter.rel_dir ||
    search ||
    filter.person_ids?.length ||
    filter.favorites_only ||
    filter.min_rating ||
    filter.pick_flag;
  return {
    filter,
    semanticText: filters.aiSearchMode && features.ai_semantic_search && search ? search : null,
    hasBuckets: (view === 'timeline' || view === 'folder') && !narrowed,
  };
}

/** The filter's parts that say which view the grid shows, as against what narrows it down. */
const VIEW_KEYS = [
  'root_id',
  'root_ids',
  'rel_dir',
  'album_id',
  'tag_id',
  'person_ids',
  'archived_mode',
  'archive_folder_id',
] as const;

/** Whether two queries are of one view, which may differ in its search, filters or order. */
export function isSameView(a: GridQuery, b: GridQuery): boolean {
  return VIEW_KEYS.every((key) => JSON.stringify(a.filter[key]) === JSON.stringify(b.filter[key]));
}

/** A stretch of the query's result. */
export interface ResultWindow {
  items: Asset[];
  total: number;
  /** The position of the first item within the whole result. */
  windowOffset: number;
  /** The page came before its total: `total` ends with the items, until `countAssets` tells. */
  totalFollows: boolean;
  buckets: TimelineBucket[];
  /** False for albums and semantic hits, which have an order of their own. */
  groupByDate: boolean;
  /** For videos found by the semantic search, the second that matched. */
  matchedTimestamps: ReadonlyMap<number, number>;
}

export const EMPTY_WINDOW: ResultWindow = {
  items: [],
  total: 0,
  windowOffset: 0,
  totalFollows: false,
  buckets: [],
  groupByDate: false,
  matchedTimestamps: new Map(),
};

/** Those of `items` that are not among `loaded`. Pages overlap when the catalog changes between them. */
export function withoutLoaded(items: Asset[], loaded: Asset[]): Asset[] {
  const loadedIds = new Set(loaded.map((item) => item.id));
  return items.filter((item) => !loadedIds.has(item.id));
}

/**
 * Up to `limit` assets from `offset` on, in as many requests as that takes. With `totalLater`, a broad search's first
 * page may come before its total, which `countAssets` then finds.
 */
export async function fetchRange({ filter }: GridQuery, offset: number, limit: number, totalLater = false) {
  let items: Asset[] = [];
  for (let asked = 0; ; asked += MAX_PAGE_SIZE) {
    const pageLimit = Math.min(MAX_PAGE_SIZE, limit - asked);
    const query = { ...filter, offset: offset + asked, limit: pageLimit };
    const page = await commandClient.queryAssets(query, totalLater && asked === 0);
    items = items.concat(withoutLoaded(page.items, items));
    if (page.total < 0) return { items, total: offset + items.length, windowOffset: offset, totalFollows: true };
    if (asked + pageLimit >= limit || page.items.length < pageLimit) {
      return { items, total: page.total, windowOffset: offset, totalFollows: false };
    }
  }
}

export async function countAssets({ filter }: GridQuery): Promise<number> {
  return (await commandClient.queryAssets({ ...filter, offset: 0, limit: 0 })).total;
}

async function fetchRangeOrLastPage(query: GridQuery, offset: number, limit: number, totalLater: boolean) {
  // A longer window is loaded again whole, with its total.
  const range = await fetchRange(query, offset, limit, totalLater && limit <= MAX_PAGE_SIZE);
  if (range.items.length > 0 || range.total === 0) return range;
  return fetchRange(query, Math.max(0, range.total - ASSET_PAGE_SIZE), ASSET_PAGE_SIZE);
}

async function fetchSemanticHits(text: string): Promise<ResultWindow> {
  const hits = await commandClient.semanticSearch(text, SEMANTIC_HITS);
  const matchedTimestamps = new Map<number, number>();
  for (const { item, matched_timestamp_sec: second } of hits) {
    if (second !== null) matchedTimestamps.set(item.id, second);
  }
  return { ...EMPTY_WINDOW, items: hits.map((hit) => hit.item), total: hits.length, matchedTimestamps };
}

/** With `totalLater`, a broad search's first page may come before its total: for a new query, not one shown already. */
export async function fetchWindow(
  query: GridQuery,
  offset: number,
  limit: number,
  totalLater = true,
): Promise<ResultWindow> {
  if (query.semanticText !== null) return fetchSemanticHits(query.semanticText);
  const { root_id, media_type, root_ids } = query.filter;
  const [range, buckets] = await Promise.all([
    fetchRangeOrLastPage(query, offset, limit, totalLater),
    query.hasBuckets ? commandClient.getTimelineBuckets(root_id, media_type, root_ids) : [],
  ]);
  return { ...EMPTY_WINDOW, ...range, buckets, groupByDate: query.filter.album_id === null };
}
