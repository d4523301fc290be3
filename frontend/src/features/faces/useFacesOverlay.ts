import { useState } from 'react';
import type { Asset, Person } from '@/client/records';
import { useAssetFaces } from './useAssetFaces';

const NOBODY: Person[] = [];

export interface FacesProps {
  /** Hidden ones too. */
  persons?: Person[];
  faceRecognitionEnabled?: boolean;
  onFacesChanged?: () => void;
}

/** The faces in the viewer. The switch stays as it is from photo to photo; while it is on, each is analysed. */
export function useFacesOverlay(asset: Asset, props: FacesProps) {
  const { persons = NOBODY, faceRecognitionEnabled = true, onFacesChanged } = props;
  const [switchedOn, setSwitchedOn] = useState(false);
  const available = faceRecognitionEnabled && asset.media_type === 'image';
  const shown = available && switchedOn;
  const canScan = shown && asset.is_online;

  const occasion = `${asset.id} ${shown} ${canScan}`;
  const [failure, setFailure] = useState({ occasion, error: '' });
  const setError = (error: string) => setFailure({ occasion, error });
  if (failure.occasion !== occasion) setError('');

  const photo = useAssetFaces(available ? asset.id : null, {
    persons,
    autoScan: canScan,
    onFacesChanged,
    onScanFailed: setError,
  });

  return {
    ...photo,
    persons,
    available,
    shown,
    canScan,
    error: failure.error,
    toggle() {
      setSwitchedOn(!switchedOn);
      photo.deselect();
    },
    rescan() {
      setError('');
      photo.scan(true);
    },
  };
}

export type FacesOverlay = ReturnType<typeof useFacesOverlay>;
