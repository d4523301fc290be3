import { useState } from 'react';
import type { Asset } from '@/client/records';
import { useStableCallbacks } from '@/ui/useStableCallback';

/** Every dialog and viewer of the main screen, with what it is opened on. `hosts.ts` says which component shows it. */
export interface Layers {
  albumDialog: { initialParentId: number | null };
  archiveFolderDialog: { initialParentId: number | null };
  exportDialog: { items: Asset[]; initialMode: 'mail' | 'save' | 'mp4' };
  /** Works on the checked assets. */
  moveDialog: true;
  deleteDialog: { items: Asset[] };
  /** Without a source, it offers the grid's items and the checked ones. */
  slideshowStudio: { source: Asset[] | null };
  slideshow: { items: Asset[] };
  folderManager: true;
  settings: { initialTab: 'general' };
  /** Without videos, it shows its job queue. */
  converter: { videos: Asset[] };
  /** `deletedIds` are those of the last deletion. */
  duplicates: { deletedIds: number[] };
  compare: { items: Asset[] };
  metadataEdit: { items: Asset[] };
  contactSheet: { items: Asset[] };
  /** Without a list of its own, it shows the grid's items. */
  lightbox: { list: Asset[] | null; index: number; initialVideoStartSec: number };
}

export type LayerName = keyof Layers;

/** These have nothing to show without assets. */
const NEED_ITEMS: LayerName[] = ['deleteDialog', 'slideshow', 'compare', 'metadataEdit', 'contactSheet'];

function isEmpty(name: LayerName, layer: Layers[LayerName] | undefined): boolean {
  if (layer === undefined) return true;
  return NEED_ITEMS.includes(name) && layer !== true && 'items' in layer && layer.items.length === 0;
}

export function useLayers() {
  const [opened, setOpened] = useState<Partial<Layers>>({});

  function set<Name extends LayerName>(name: Name, next: (old?: Layers[Name]) => Layers[Name] | undefined) {
    setOpened((old) => {
      const layer = next(old[name]);
      return layer === old[name] ? old : { ...old, [name]: isEmpty(name, layer) ? undefined : layer };
    });
  }

  const actions = useStableCallbacks({
    open: <Name extends LayerName>(name: Name, layer: Layers[Name]) => set(name, () => layer),
    close: (name: LayerName) => set(name, () => undefined),
    /** Changes a layer if it is open. */
    update: <Name extends LayerName>(name: Name, change: (layer: Layers[Name]) => Layers[Name]) =>
      set(name, (old) => old && change(old)),
  });
  return { opened, anyOpen: Object.values(opened).some(Boolean), ...actions };
}

export type LayerState = ReturnType<typeof useLayers>;
