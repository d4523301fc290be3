import { act, renderHook, waitFor } from '@testing-library/react';
import { expect, test, vi } from 'vitest';
import type { FacesResult, Person } from '@/client/records';
import { deferred } from '@/testing/deferred';
import { fakeBackend } from '@/testing/fakeBackend';
import { aFace, aPerson } from '@/testing/records';
import { useAssetFaces } from './useAssetFaces';

const analysed = (person: Person | null): FacesResult => ({ faces_indexed: true, faces: [aFace(7, person)] });

function renderFaces(persons: Person[]) {
  const callbacks = { onFacesChanged: vi.fn(), onScanFailed: vi.fn() };
  const hook = renderHook(
    (props) => useAssetFaces(props.id, { persons: props.persons, autoScan: true, ...callbacks }),
    {
      initialProps: { id: 1, persons },
    },
  );
  return { ...hook, ...callbacks };
}

test('a photo is scanned by itself, and the answer is dropped once another is on show', async () => {
  const slowScan = deferred<FacesResult>();
  const backend = fakeBackend({
    get_asset_faces_state: ({ assetId }: { assetId: number }) => ({ faces_indexed: assetId === 2, faces: [] }),
    scan_asset_faces: () => slowScan.promise,
  });
  const persons: Person[] = [];
  const { result, rerender, onFacesChanged } = renderFaces(persons);
  await waitFor(() => expect(result.current.scanning).toBe(true));

  rerender({ id: 2, persons });
  await waitFor(() => expect(result.current.indexed).toBe(true));
  await act(async () => slowScan.resolve(analysed(null)));

  expect(result.current).toMatchObject({ scanning: false, faces: [] });
  expect(backend.callsOf('scan_asset_faces')).toEqual([{ assetId: 1, forceRescan: false }]);
  expect(onFacesChanged).not.toHaveBeenCalled();
});

test('new persons load the faces again, but not while one is selected; a failed rescan keeps them', async () => {
  const anna = aPerson(1, 'Anna');
  const backend = fakeBackend({ get_asset_faces_state: () => analysed(null) });
  const { result, rerender, onScanFailed } = renderFaces([]);
  await waitFor(() => expect(result.current.loaded).toBe(true));

  act(() => result.current.toggleSelected(7));
  backend.handlers.get_asset_faces_state = () => analysed(anna);
  rerender({ id: 1, persons: [anna] });
  expect(backend.callsOf('get_asset_faces_state')).toHaveLength(1);
  act(() => result.current.deselect());
  await waitFor(() => expect(result.current.faces[0]?.person_name).toBe('Anna'));

  act(() => result.current.scan(true));
  await waitFor(() => expect(onScanFailed).toHaveBeenCalled());
  expect(result.current.faces).toHaveLength(1);
});
