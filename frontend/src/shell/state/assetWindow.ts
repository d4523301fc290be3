import type { Asset, TimelineBucket } from '@/client/records';
import {
  ASSET_PAGE_SIZE,
  countAssets,
  EMPTY_WINDOW,
  fetchRange,
  fetchWindow,
  isSameView,
  withoutLoaded,
  type GridQuery,
  type ResultWindow,
} from './gridQuery';
import { guessMonthStart, isSameMonth, monthStartAfterDropping } from '../grid/gridLayout';
import { findMonthStart } from './monthStart';
import type { ReportError } from './useErrorBanner';

/**
 * The most items that the window holds: screens full of the largest grid above and below the viewport. Beyond it, the
 * end away from the one that grows is let go, so that memory stays bounded however far the user scrolls.
 */
export const MAX_LOADED = 10 * ASSET_PAGE_SIZE;

export interface AssetWindowState extends ResultWindow {
  /** The position at which the month of the first item begins, as the grid has laid that month out. */
  monthStart: number;
  /** A load that the user asked for is running. A refresh does not count. */
  isLoading: boolean;
  /** Rises when items were put in front or let go of there, so that the grid can keep its place. */
  prependSeq: number;
  /** Rises when the window starts somewhere else, so that the grid returns to its top. */
  restartSeq: number;
}

export const INITIAL_WINDOW: AssetWindowState = {
  ...EMPTY_WINDOW,
  monthStart: 0,
  isLoading: true,
  prependSeq: 0,
  restartSeq: 0,
};

type Change = (state: AssetWindowState) => Partial<AssetWindowState>;

/** The month start of a window that begins where `old` began, or above it in the same month: the grid keeps its columns. */
function monthStartOf(next: ResultWindow, old: AssetWindowState): number {
  const [first, before] = [next.items[0], old.items[0]];
  if (first && before && isSameMonth(first, before) && next.windowOffset <= old.windowOffset) return old.monthStart;
  return guessMonthStart(next.items, next.buckets, next.windowOffset);
}

/** Lets go of the first items beyond `MAX_LOADED`, which lie far above the viewport once a page has come below. */
function withoutFront(items: Asset[], state: AssetWindowState): Partial<AssetWindowState> {
  const dropped = Math.max(0, items.length - MAX_LOADED);
  if (dropped === 0) return { items };
  return {
    items: items.slice(dropped),
    windowOffset: state.windowOffset + dropped,
    monthStart: monthStartAfterDropping(items, dropped, state.windowOffset, state.monthStart),
    prependSeq: state.prependSeq + 1,
  };
}

/** The loaded stretch of the grid's query. Only the newest load may change it, and a failed one changes nothing. */
export class AssetWindow {
  private state = INITIAL_WINDOW;
  private wanted: GridQuery | null = null;
  /** The query that the items came from. It differs from `wanted` while that one loads, or after it failed. */
  private shown: GridQuery | null = null;
  private requestSeq = 0;
  private running: 'load' | 'refresh' | null = null;
  private refreshWaiting = false;

  constructor(
    private readonly publish: (state: AssetWindowState) => void,
    private readonly reportError: ReportError,
    /** The whole window is being read again. */
    private readonly onReload: () => void = () => {},
  ) {}

  /** Loads the start of `query`, unless that is the current query already. */
  show = (query: GridQuery) => {
    if (JSON.stringify(query) === JSON.stringify(this.wanted)) return;
    const isOtherView = !this.wanted || !isSameView(query, this.wanted);
    this.wanted = query;
    // Another view's tiles and count never show under this one's name, not even while its first page loads.
    if (isOtherView) {
      this.update((state) => ({
        ...EMPTY_WINDOW,
        totalFollows: true,
        monthStart: 0,
        restartSeq: state.restartSeq + 1,
      }));
    }
    this.loadAssets();
  };

  /** Replaces the window by the page at `offset`. */
  loadAssets = (offset = 0) => this.replace((query) => fetchWindow(query, offset, ASSET_PAGE_SIZE));

  /** Replaces the window by the page that starts with a month. */
  jumpTo = (bucket: TimelineBucket) =>
    this.replace(async (query) => fetchWindow(query, await findMonthStart(query, bucket), ASSET_PAGE_SIZE));

  loadMore = () => {
    const { windowOffset, items } = this.state;
    this.loadPage(windowOffset + items.length, ASSET_PAGE_SIZE, (fresh, state) =>
      fresh.length > 0 ? withoutFront([...state.items, ...fresh], state) : {},
    );
  };

  loadPrevious = () => {
    const end = this.state.windowOffset;
    const start = Math.max(0, end - ASSET_PAGE_SIZE);
    if (end <= 0) return;
    this.loadPage(start, end - start, (fresh, state) => {
      if (fresh.length === 0) return { windowOffset: start };
      // The last items lie far below the viewport now.
      const items = [...fresh, ...state.items].slice(0, MAX_LOADED);
      const monthStart = monthStartOf({ ...state, items, windowOffset: start }, state);
      return { items, windowOffset: start, monthStart, prependSeq: state.prependSeq + 1 };
    });
  };

  /**
   * Loads the same stretch again after the catalog changed. It waits for a running load instead of superseding it:
   * during a scan, a slow query would otherwise never be shown.
   */
  refresh = () => {
    this.onReload();
    this.refreshWaiting = this.running !== null;
    if (this.refreshWaiting) return;
    if (!this.shown || this.shown !== this.wanted) return this.loadAssets();
    const { windowOffset, items } = this.state;
    // Its total is shown already, and would be hidden until it was counted again.
    const answer = fetchWindow(this.shown, windowOffset, Math.max(ASSET_PAGE_SIZE, items.length), false);
    void this.request('refresh', answer, (result) => (state) => ({
      ...result,
      monthStart: monthStartOf(result, state),
    }));
  };

  /** Changes the loaded items without asking the back end. */
  updateItems = (change: (items: Asset[]) => Asset[]) => {
    this.outdateRefresh();
    this.update((state) => ({ items: change(state.items) }));
  };

  /** `total` drops by `count`, or else by the number of loaded items that were removed. */
  removeItems = (ids: ReadonlySet<number>, count?: number) => {
    this.outdateRefresh();
    this.update((state) => {
      const items = state.items.filter((item) => !ids.has(item.id));
      return { items, total: Math.max(0, state.total - (count ?? state.items.length - items.length)) };
    });
  };

  /** A running refresh may have read the catalog before this change and would undo it; another one follows it. */
  private outdateRefresh() {
    if (this.running === 'refresh') this.refreshWaiting = true;
  }

  private replace(fetch: (query: GridQuery) => Promise<ResultWindow>) {
    const query = this.wanted;
    if (!query) return;
    this.onReload();
    this.refreshWaiting = false;
    void this.request('load', fetch(query), (result) => (state) => {
      this.shown = query;
      const monthStart = guessMonthStart(result.items, result.buckets, result.windowOffset);
      return { ...result, monthStart, restartSeq: state.restartSeq + 1 };
    });
  }

  private loadPage(
    offset: number,
    limit: number,
    add: (fresh: Asset[], state: AssetWindowState) => Partial<AssetWindowState>,
  ) {
    if (!this.shown || this.running === 'load') return;
    this.outdateRefresh();
    void this.request('load', fetchRange(this.shown, offset, limit), (page) => (state) => ({
      total: page.total,
      totalFollows: page.totalFollows,
      ...add(withoutLoaded(page.items, state.items), state),
    }));
  }

  private async request<Answer>(kind: 'load' | 'refresh', answer: Promise<Answer>, apply: (answer: Answer) => Change) {
    const request = ++this.requestSeq;
    this.running = kind;
    if (kind === 'load') this.update(() => ({ isLoading: true }));

    const change = await answer.then(apply, (failure): Change => () => {
      this.reportError(failure);
      return {};
    });
    if (request !== this.requestSeq) return;
    this.running = null;
    this.update((state) => ({ ...change(state), isLoading: false }));
    if (this.state.totalFollows && this.shown) this.followTotal(this.shown);
    if (this.refreshWaiting) this.refresh();
  }

  /** Counts what the first page came without. Any later request answers for the total itself. */
  private followTotal(query: GridQuery) {
    const request = this.requestSeq;
    countAssets(query).then((total) => {
      if (request === this.requestSeq) this.update(() => ({ total, totalFollows: false }));
    }, this.reportError);
  }

  private update(change: Change) {
    this.state = { ...this.state, ...change(this.state) };
    this.publish(this.state);
  }
}
