/**
 * Plays a live transcode through a `MediaSource`. Given its address as `src`, the web view would ignore the playback
 * rate, and would never slow the server down: a paused film would fill the memory. Not even an unread `fetch` pushes
 * back. So the feed hangs up once it is far enough ahead, and later asks for a new transcode from where it stopped.
 */

import { withoutEmptyTracks } from './emptyTracks';
import { FragmentLedger } from './fragmentLedger';
import { mp4Boxes } from './mp4Boxes';

const MIME_TYPE = 'video/mp4; codecs="avc1.42E01E, mp4a.40.2"';
/** Sound alone shows no frame, and the decoder gives up a single one only at the end of the stream. */
const FIRST_FRAME_PATIENCE_MS = 3000;

/** The address of a transcode that begins this many seconds after the element's time 0. */
type UrlAt = (offsetSec: number) => string;

/** Rejects when `signal` is aborted first. */
function nextEvent(target: EventTarget, type: string, signal: AbortSignal): Promise<void> {
  signal.throwIfAborted();
  return new Promise((resolve, reject) => {
    const abort = () => reject(signal.reason);
    const arrive = () => {
      signal.removeEventListener('abort', abort);
      resolve();
    };
    signal.addEventListener('abort', abort, { once: true });
    target.addEventListener(type, arrive, { once: true, signal });
  });
}

const pause = (milliseconds: number) => new Promise((resolve) => setTimeout(resolve, milliseconds));

class Feed {
  private readonly ledger = new FragmentLedger();

  constructor(
    private readonly video: HTMLVideoElement,
    private readonly buffer: SourceBuffer,
    private readonly signal: AbortSignal,
  ) {}

  /** Answers whether there was anything to play. */
  async run(urlAt: UrlAt): Promise<boolean> {
    while ((await this.fetchFrom(urlAt, this.ledger.endSec)) === 'ahead') {
      const resumeAtSec = this.ledger.resumeAtSec(this.video.currentTime);
      while (this.video.currentTime < resumeAtSec) await nextEvent(this.video, 'timeupdate', this.signal);
    }
    return this.ledger.endSec > 0;
  }

  private async fetchFrom(urlAt: UrlAt, offsetSec: number): Promise<'ahead' | 'ended'> {
    const connection = new AbortController();
    this.signal.addEventListener('abort', () => connection.abort(), { signal: connection.signal });
    try {
      const response = await fetch(urlAt(offsetSec), { signal: connection.signal });
      if (!response.ok || !response.body) throw new Error(response.statusText);
      this.buffer.timestampOffset = offsetSec;
      const boxes = mp4Boxes(response.body);
      // A source buffer keeps the tracks that it began with.
      for await (const { type, bytes } of offsetSec === 0 ? withoutEmptyTracks(boxes) : boxes) {
        await this.change(() => this.buffer.appendBuffer(bytes));
        if (type !== 'mdat') continue;
        await this.bookFragment(bytes.length);
        if (this.ledger.hasEnoughAhead(this.video.currentTime)) return 'ahead';
      }
      return 'ended';
    } finally {
      connection.abort();
    }
  }

  private async bookFragment(bytes: number) {
    const { buffered } = this.buffer;
    this.ledger.add(buffered.length > 0 ? buffered.end(buffered.length - 1) : 0, bytes);
    const playedSec = this.ledger.takePlayed(this.video.currentTime);
    if (playedSec) await this.change(() => this.buffer.remove(0, playedSec));
  }

  private change(begin: () => void) {
    begin();
    return nextEvent(this.buffer, 'updateend', this.signal);
  }
}

/**
 * Feeds `video` until the transcode has ended, and answers whether that held anything to play. Rejects when it fails, and
 * when `signal` is aborted.
 */
export async function feedTranscode(video: HTMLVideoElement, urlAt: UrlAt, signal: AbortSignal): Promise<boolean> {
  const source = new MediaSource();
  const sourceUrl = URL.createObjectURL(source);
  video.src = sourceUrl;
  const firstFrame = new Promise((resolve) => video.requestVideoFrameCallback(resolve));
  await nextEvent(source, 'sourceopen', signal).finally(() => URL.revokeObjectURL(sourceUrl));
  const hasContent = await new Feed(video, source.addSourceBuffer(MIME_TYPE), signal).run(urlAt);
  if (!hasContent) return false;
  // GStreamer 1.22 drops a track that ends before the other has begun to flow, and can crash over it as the element goes.
  await Promise.race([firstFrame, pause(FIRST_FRAME_PATIENCE_MS)]);
  signal.throwIfAborted();
  source.endOfStream();
  return true;
}
