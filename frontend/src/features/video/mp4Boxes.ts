export interface Mp4Box {
  type: string;
  /** With the header. */
  bytes: Uint8Array<ArrayBuffer>;
}

const HEADER_BYTES = 8;

const sizeOf = (bytes: Uint8Array) => new DataView(bytes.buffer, bytes.byteOffset).getUint32(0);
const typeOf = (bytes: Uint8Array) => String.fromCharCode(...bytes.subarray(4, HEADER_BYTES));

/** The boxes of one type directly inside `parent`. They share its bytes. */
export function childBoxes(parent: Mp4Box, type: string): Mp4Box[] {
  const children: Mp4Box[] = [];
  for (let rest = parent.bytes.subarray(HEADER_BYTES); rest.length >= HEADER_BYTES;) {
    const bytes = rest.subarray(0, Math.max(sizeOf(rest), HEADER_BYTES));
    if (typeOf(bytes) === type) children.push({ type, bytes });
    rest = rest.subarray(bytes.length);
  }
  return children;
}

/** A function that fills an array from the stream, and answers false when the stream ends first. */
function fillerOf(stream: ReadableStream<Uint8Array>) {
  const reader = stream.getReader();
  let unread: Uint8Array = new Uint8Array();
  return async (target: Uint8Array) => {
    for (let filled = 0; filled < target.length;) {
      if (unread.length === 0) {
        const { value } = await reader.read();
        if (!value) return false;
        unread = value;
      }
      const piece = unread.subarray(0, target.length - filled);
      target.set(piece, filled);
      filled += piece.length;
      unread = unread.subarray(piece.length);
    }
    return true;
  };
}

/** The top-level boxes of a fragmented MP4 stream, each as soon as it is whole. One that is cut off is dropped. */
export async function* mp4Boxes(stream: ReadableStream<Uint8Array>): AsyncGenerator<Mp4Box> {
  const fill = fillerOf(stream);
  const header = new Uint8Array(HEADER_BYTES);
  while (await fill(header)) {
    const bytes = new Uint8Array(sizeOf(header));
    bytes.set(header);
    if (!(await fill(bytes.subarray(HEADER_BYTES)))) return;
    yield { type: typeOf(header), bytes };
  }
}
