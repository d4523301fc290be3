/** Every break in a transcode is a seam in its sound, so they are kept as far apart as memory reasonably allows. */
const ENOUGH_BYTES_AHEAD = 64 * 1024 * 1024;
/** However heavy the video, ffmpeg needs time to start again. */
const MIN_SECONDS_AHEAD = 8;
const MAX_RESUME_LEAD_SECONDS = 15;
const KEPT_SECONDS_BEHIND = 2;

/** Keeps account of the fragments in a source buffer, to tell when to stop fetching and what to let go of. */
export class FragmentLedger {
  private fragments: { endSec: number; bytes: number }[] = [];

  /** How far the buffer can be played. */
  get endSec(): number {
    return this.fragments.at(-1)?.endSec ?? 0;
  }

  add(endSec: number, bytes: number) {
    this.fragments.push({ endSec, bytes });
  }

  hasEnoughAhead(nowSec: number): boolean {
    // Where the sound ends before the picture, the rest becomes playable only with the end of the stream.
    if (this.endSec <= (this.fragments.at(-2)?.endSec ?? 0)) return false;
    const bytesAhead = this.fragments.reduce((sum, { endSec, bytes }) => (endSec > nowSec ? sum + bytes : sum), 0);
    return bytesAhead >= ENOUGH_BYTES_AHEAD && this.endSec - nowSec >= MIN_SECONDS_AHEAD;
  }

  /** Having stopped at `nowSec`, the position at which to fetch again. */
  resumeAtSec(nowSec: number): number {
    return this.endSec - Math.min((this.endSec - nowSec) / 2, MAX_RESUME_LEAD_SECONDS);
  }

  /**
   * Forgets the fragments that were played, and answers where they end, if there are any. Only whole fragments go,
   * because the frames of one all depend on its first.
   */
  takePlayed(nowSec: number): number | undefined {
    const played = this.fragments.slice(0, -1).filter(({ endSec }) => endSec <= nowSec - KEPT_SECONDS_BEHIND);
    this.fragments = this.fragments.slice(played.length);
    return played.at(-1)?.endSec;
  }
}
