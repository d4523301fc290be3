export interface Mp4Box {
  type: string;
  /** With the header. */
  bytes: Uint8Array<ArrayBuffer>;
}

const HEADER_BYTES = 8;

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
    const bytes = new Uint8Array(new DataView(header.buffer).getUint32(0));
    bytes.set(header);
    if (!(await fill(bytes.subarray(HEADER_BYTES)))) return;
    yield { type: String.fromCharCode(...header.subarray(4)), bytes };
  }
}
