import { act, renderHook } from '@testing-library/react';
import { expect, it } from 'vitest';
import type { Asset } from '@/client/records';
import { someAssets } from '@/testing/records';
import { useSelection } from './useSelection';

interface Loaded {
  items: Asset[];
  windowOffset: number;
  restartSeq: number;
}

it('keeps the checked assets that a scroll let go of, but not those that a new start left out', () => {
  const [first, second, third] = someAssets(3) as [Asset, Asset, Asset];
  const { result, rerender } = renderHook((loaded: Loaded) => useSelection(loaded, 'timeline'), {
    initialProps: { items: [first, second, third], windowOffset: 0, restartSeq: 1 },
  });
  const checkedAssetIds = () => result.current.checkedAssets.map(({ id }) => id);
  act(() => result.current.toggleCheckedBatch([1, 2], true));

  rerender({ items: [third], windowOffset: 2, restartSeq: 1 });
  expect(checkedAssetIds()).toEqual([1, 2]);

  // A filter leaves asset 1 out; the checked set stays as it is.
  rerender({ items: [second, third], windowOffset: 0, restartSeq: 2 });
  expect(result.current.checkedIds.size).toBe(2);
  expect(checkedAssetIds()).toEqual([2]);
});

it('counts among the checked assets no asset that a reload of the same stretch no longer returns', () => {
  const [first, second, third] = someAssets(3) as [Asset, Asset, Asset];
  const { result, rerender } = renderHook((loaded: Loaded) => useSelection(loaded, 'timeline'), {
    initialProps: { items: [first, second, third], windowOffset: 0, restartSeq: 1 },
  });
  act(() => result.current.toggleCheckedBatch([2], true));
  expect(result.current.checkedAssets.map(({ id }) => id)).toEqual([2]);

  // The library changed: asset 2 is gone, and the reload after it shows the same stretch without it.
  rerender({ items: [first, third], windowOffset: 0, restartSeq: 1 });
  expect(result.current.checkedIds.size).toBe(1);
  expect(result.current.checkedAssets.map(({ id }) => id)).toEqual([]);
});
