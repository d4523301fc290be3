import { useState } from 'react';
import type { Asset } from '@/client/records';
import { WHOLE_PICTURE, type Rect } from '@/features/viewer/geometry';
import type { Picture } from '@/features/viewer/usePicture';
import { isEdited, NO_ADJUSTMENTS } from './adjustments';
import { pixelSize } from './cropGeometry';
import { turnedSize } from './rotation';
import { useSaveCopy, type SaveFormat, type SaveMode } from './useSaveCopy';

/** The state of the crop tool and the adjustments panel. `picture` may still be the previous asset's. */
export function useEditor(asset: Asset, picture: Picture | undefined) {
  const [cropMode, setCropMode] = useState(false);
  const [panelOpen, setPanelOpen] = useState(false);
  const [format, setFormat] = useState<SaveFormat>('jpg');
  const [split, setSplit] = useState(false);
  const [splitPercent, setSplitPercent] = useState(50);
  const [visibleArea, setVisibleArea] = useState(WHOLE_PICTURE);

  // These belong to one picture.
  const [ownerId, setOwnerId] = useState(picture?.assetId);
  const [selection, setSelection] = useState<Rect | null>(null);
  const [adjustments, setAdjustments] = useState(NO_ADJUSTMENTS);
  const [comparing, setComparing] = useState(false);
  if (ownerId !== picture?.assetId) {
    setOwnerId(picture?.assetId);
    setSelection(null);
    setAdjustments(NO_ADJUSTMENTS);
    setComparing(false);
  }

  if (asset.media_type === 'video' && (cropMode || panelOpen)) {
    setCropMode(false);
    setPanelOpen(false);
  }

  const edited = isEdited(adjustments);
  const rect = cropMode ? (selection ?? visibleArea) : WHOLE_PICTURE;
  const { saving, toast, saveCopy } = useSaveCopy();

  return {
    cropMode,
    toggleCrop() {
      setCropMode(!cropMode);
      setSelection(null);
    },
    selection,
    setSelection,
    visibleArea,
    setVisibleArea,
    /** In pixels of the picture on display. */
    cropSize: picture && pixelSize(rect, turnedSize(picture, adjustments.rotation_deg)),

    panelOpen,
    togglePanel() {
      setPanelOpen(!panelOpen);
      // A button that goes away while it is held never hears its release.
      setComparing(false);
    },
    adjustments,
    setAdjustments,
    edited,
    reset() {
      setAdjustments(NO_ADJUSTMENTS);
      setSplit(false);
    },
    comparing,
    setComparing,
    split,
    setSplit,
    splitPercent,
    setSplitPercent,

    format,
    setFormat,
    readOnly: asset.read_only,
    saving,
    toast,
    /** Only what the user sees can be saved. */
    canSave: picture?.assetId === asset.id && !saving && (edited || cropMode),
    save: (mode: SaveMode) => saveCopy({ asset, mode, rect, format, adjustments: edited ? adjustments : null }),
  };
}

export type Editor = ReturnType<typeof useEditor>;
