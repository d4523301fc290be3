import { expect, test } from 'vitest';
import { FragmentLedger } from './fragmentLedger';
import { mp4Boxes } from './mp4Boxes';

const MEGABYTE = 1024 * 1024;

test.each([1, 5, 100])('boxes are put together from pieces of %i bytes, and a cut one is dropped', async (size) => {
  const bytes = new TextEncoder().encode('\0\0\0\x08moof\0\0\0\x0bmdatabc\0\0\0\x20mdatcut');
  const stream = new ReadableStream<Uint8Array>({
    start(controller) {
      for (let at = 0; at < bytes.length; at += size) controller.enqueue(bytes.subarray(at, at + size));
      controller.close();
    },
  });
  const boxes = [];
  for await (const box of mp4Boxes(stream)) boxes.push([box.type, new TextDecoder().decode(box.bytes.subarray(4))]);
  expect(boxes).toEqual([
    ['moof', 'moof'],
    ['mdat', 'mdatabc'],
  ]);
});

/** Fragments of two seconds each, until the ledger has enough at position 0. */
function filled(megabytesEach: number) {
  const ledger = new FragmentLedger();
  while (!ledger.hasEnoughAhead(0)) ledger.add(ledger.endSec + 2, megabytesEach * MEGABYTE);
  return ledger;
}

test('fetching stops by bytes, but never so close that it could not resume in time', () => {
  expect([filled(1).endSec, filled(1).resumeAtSec(0)]).toEqual([128, 113]);
  expect([filled(50).endSec, filled(50).resumeAtSec(0)]).toEqual([8, 4]);
  expect(filled(1).hasEnoughAhead(10)).toBe(false);
});

test('fetching goes on while fragments add nothing playable', () => {
  const ledger = filled(1);
  ledger.add(ledger.endSec, MEGABYTE);
  expect(ledger.hasEnoughAhead(0)).toBe(false);
});

test('only whole fragments behind the picture are let go, and the end is never forgotten', () => {
  const ledger = filled(1);
  expect([3.9, 9.5, 9.5, 500].map((nowSec) => ledger.takePlayed(nowSec))).toEqual([undefined, 6, undefined, 126]);
  expect(ledger.endSec).toBe(128);
});
