/** Which component shows each dialog, viewer and view. A large one is named through `lazyHost`. */

import { lazy, type ComponentType } from 'react';
import { AlbumDialogHost, ArchiveFolderDialogHost } from '@/features/albums/dialogHosts';
import { DeleteDialogHost, MoveDialogHost } from '@/features/files/dialogHosts';
import { FolderManagerHost } from '@/features/folders/FolderManagerHost';
import { prepareMap } from '@/features/map/prepareMap';
import type { LayerProps } from './ShellContext';
import type { LayerName } from './state/useLayers';

/** The component `name` of a module that is loaded on first use. */
function lazyHost<Name extends string, Module extends Record<Name, ComponentType<never>>>(
  load: () => Promise<Module>,
  name: Name,
) {
  return lazy(async () => ({ default: (await load())[name] as ComponentType })) as unknown as Module[Name];
}

/** In the order of rendering: of two layers on one level, the later covers the earlier. */
export const LAYER_HOSTS: { [Name in LayerName]: ComponentType<LayerProps<Name>> } = {
  albumDialog: AlbumDialogHost,
  archiveFolderDialog: ArchiveFolderDialogHost,
  exportDialog: lazyHost(() => import('@/features/export/ExportHost'), 'ExportHost'),
  moveDialog: MoveDialogHost,
  deleteDialog: DeleteDialogHost,
  slideshowStudio: lazyHost(() => import('@/features/slideshow/SlideshowStudioHost'), 'SlideshowStudioHost'),
  slideshow: lazyHost(() => import('@/features/slideshow/SlideshowPlayerHost'), 'SlideshowPlayerHost'),
  folderManager: FolderManagerHost,
  settings: lazyHost(() => import('@/features/settings/SettingsHost'), 'SettingsHost'),
  converter: lazyHost(() => import('@/features/converter/ArchiveConverterHost'), 'ArchiveConverterHost'),
  duplicates: lazyHost(() => import('@/features/duplicates/DuplicatesHost'), 'DuplicatesHost'),
  compare: lazyHost(() => import('@/features/compare/CompareHost'), 'CompareHost'),
  metadataEdit: lazyHost(() => import('@/features/metadata/MetadataEditHost'), 'MetadataEditHost'),
  contactSheet: lazyHost(() => import('@/features/print/ContactSheetHost'), 'ContactSheetHost'),
  lightbox: lazyHost(() => import('@/features/viewer/LightboxHost'), 'LightboxHost'),
};

/** The views that take the grid's place. Each stays mounted from its first visit on. */
export const VIEW_HOSTS: Record<'people' | 'map', ComponentType> = {
  people: lazyHost(() => import('@/features/people/PeopleHost'), 'PeopleHost'),
  map: lazyHost(() => {
    prepareMap();
    return import('@/features/map/OfflineMapHost');
  }, 'OfflineMapHost'),
};
