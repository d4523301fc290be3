import { useEffect } from 'react';
import type { Asset } from '@/client/records';
import { turnedSize } from '@/features/editor/rotation';
import { useEditor } from '@/features/editor/useEditor';
import { useFacesOverlay, type FacesProps } from '@/features/faces/useFacesOverlay';
import { usePicture, usePreloading } from './usePicture';
import { useZoom } from './useZoom';

/** The viewer changes no asset itself: it calls back, and shows what it is handed in `items`. */
export interface ViewerProps extends FacesProps {
  items: Asset[];
  currentIndex: number;
  initialVideoStartSec?: number;
  /** A dialog lies above the viewer. */
  suspendShortcuts?: boolean;
  archiveConverterEnabled?: boolean;
  onChangeIndex: (index: number) => void;
  onClose: () => void;
  onSetRating: (id: number, rating: number) => void;
  onToggleFavorite: (id: number) => void;
  onSetPickFlag?: (id: number, flag: string | null) => void;
  onRequestDelete?: (asset: Asset) => void;
  onOpenConverter?: (asset: Asset) => void;
  onOpenExport?: (assets: Asset[]) => void;
}

/** All that the viewer's header, picture area and keys share. */
export function useViewer(props: ViewerProps, asset: Asset) {
  const { items, currentIndex } = props;
  const display = usePicture(asset);
  const { picture } = display;
  usePreloading(items, currentIndex, display.settled);
  const editor = useEditor(asset, picture);
  const zoom = useZoom(picture && turnedSize(picture, editor.adjustments.rotation_deg), picture?.assetId);

  const faces = useFacesOverlay(asset, props);
  const { deselect } = faces;
  useEffect(() => void (editor.cropMode && deselect()), [editor.cropMode, deselect]);
  useEffect(() => void (editor.panelOpen && deselect()), [editor.panelOpen, deselect]);

  const isPhoto = asset.media_type === 'image';
  const canStep = (by: number) => items[currentIndex + by] !== undefined;
  return {
    ...props,
    asset,
    isPhoto,
    canEdit: isPhoto && asset.is_online,
    canDelete: asset.is_online && !asset.read_only,
    canStep,
    step: (by: number) => canStep(by) && props.onChangeIndex(currentIndex + by),
    display,
    editor,
    zoom,
    faces,
  };
}

export type Viewer = ReturnType<typeof useViewer>;
