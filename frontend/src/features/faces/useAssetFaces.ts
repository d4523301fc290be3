import { useEffect, useRef, useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { FacesResult, Person } from '@/client/records';
import { ignoreFailure } from '@/ui/useRequest';
import { useStableCallbacks } from '@/ui/useStableCallback';

interface Shown {
  assetId: number | null;
  /** Null until the first answer. */
  result: FacesResult | null;
  scanning: boolean;
  selectedId: number | null;
}

const NOT_ANALYSED: FacesResult = { faces_indexed: false, faces: [] };
const nothingKnownOf = (assetId: number | null): Shown => ({
  assetId,
  result: null,
  scanning: false,
  selectedId: null,
});

interface Options {
  /** A new list loads the faces again, unless one is selected. */
  persons: Person[];
  /** Detects the faces of a photo that has not been analysed yet. */
  autoScan?: boolean;
  onFacesChanged?: () => void;
  onScanFailed: (error: string) => void;
}

/** The faces of the photo on show, or of none for null. Answers for a former photo change nothing. */
export function useAssetFaces(assetId: number | null, { persons, autoScan, onFacesChanged, onScanFailed }: Options) {
  const [shown, setShown] = useState(nothingKnownOf(assetId));
  if (shown.assetId !== assetId) setShown(nothingKnownOf(assetId));

  const update = (id: number | null, change: Partial<Shown>) =>
    setShown((old) => (old.assetId === id ? { ...old, ...change } : old));

  const actions = useStableCallbacks({
    isShown: (id: number) => id === assetId,
    deselect: () => update(assetId, { selectedId: null }),
    show: (id: number, result: FacesResult) => update(id, { result }),

    async scan(forceRescan: boolean) {
      if (assetId === null || shown.scanning) return;
      update(assetId, { scanning: true, selectedId: null });
      try {
        update(assetId, { result: await commandClient.scanAssetFaces(assetId, forceRescan) });
        if (actions.isShown(assetId)) onFacesChanged?.();
      } catch (failure) {
        if (actions.isShown(assetId)) onScanFailed(String(failure));
      }
      update(assetId, { scanning: false });
    },

    async reload() {
      if (assetId === null) return;
      await commandClient.getAssetFacesState(assetId).then((result) => update(assetId, { result }), ignoreFailure);
    },
  });

  useEffect(() => {
    if (assetId === null) return;
    let current = true;
    commandClient.getAssetFacesState(assetId).then(
      (result) => {
        if (!current) return;
        actions.show(assetId, result);
        if (autoScan && !result.faces_indexed) void actions.scan(false);
      },
      () => current && actions.show(assetId, NOT_ANALYSED),
    );
    return () => {
      current = false;
    };
  }, [assetId, autoScan, actions]);

  const faces = shown.result?.faces ?? [];
  const selected = faces.find((face) => face.id === shown.selectedId);

  const personsSeen = useRef(persons);
  useEffect(() => {
    if (personsSeen.current === persons || selected) return;
    personsSeen.current = persons;
    void actions.reload();
  }, [persons, selected, actions]);

  return {
    faces,
    loaded: shown.result !== null,
    indexed: shown.result?.faces_indexed ?? false,
    scanning: shown.scanning,
    selected,
    scan: (forceRescan: boolean) => void actions.scan(forceRescan),
    toggleSelected: (faceId: number) => update(assetId, { selectedId: faceId === shown.selectedId ? null : faceId }),
    deselect: actions.deselect,
    afterAssignment: () => void actions.reload().then(onFacesChanged),
  };
}

export type AssetFaces = ReturnType<typeof useAssetFaces>;
