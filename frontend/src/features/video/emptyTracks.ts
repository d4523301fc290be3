import { childBoxes, type Mp4Box } from './mp4Boxes';

const TRACK_ID_OFFSET = 12;
const TYPE_OFFSET = 4;
/** The type of a box that every reader skips. */
const PADDING = new TextEncoder().encode('free');

/** The ids of the tracks that a fragment has samples for. */
function tracksIn(moof: Mp4Box): number[] {
  const headers = childBoxes(moof, 'traf').flatMap((traf) => childBoxes(traf, 'tfhd'));
  return headers.map(({ bytes }) => new DataView(bytes.buffer, bytes.byteOffset).getUint32(TRACK_ID_OFFSET));
}

/**
 * A transcode that begins behind the end of the sound, or of the picture, still declares that track, and the web view
 * would wait for it for ever. So the boxes are held until every track has had a sample, and one that gets none is struck
 * out. That delays nothing: ffmpeg itself writes no byte before it has seen the first sample of each.
 */
export async function* withoutEmptyTracks(boxes: AsyncIterable<Mp4Box>): AsyncGenerator<Mp4Box> {
  const emptyTracks = new Map<number, Mp4Box>();
  const held: Mp4Box[] = [];
  for await (const box of boxes) {
    // ffmpeg numbers its tracks in their order.
    if (box.type === 'moov') childBoxes(box, 'trak').forEach((trak, at) => emptyTracks.set(at + 1, trak));
    if (box.type === 'moof') tracksIn(box).forEach((id) => emptyTracks.delete(id));
    held.push(box);
    if (emptyTracks.size === 0) yield* held.splice(0);
  }
  if (!held.some(({ type }) => type === 'moof')) return;
  for (const trak of emptyTracks.values()) trak.bytes.set(PADDING, TYPE_OFFSET);
  yield* held;
}
