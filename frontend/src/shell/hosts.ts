/** Which component shows each dialog, viewer and view. A large one is named through `lazyHost`. */

import { lazy, type ComponentType } from 'react';
import { AlbumDialogHost, ArchiveFolderDialogHost } from '@/features/albums/dialogHosts';
import { DeleteDialogHost, MoveDialogHost } from '@/features/files/dialogHosts';
import { FolderManagerHost } from '@/features/folders/FolderManagerHost';
import type { LayerProps } from './ShellContext';
import type { LayerName } from './state/useLayers';

/** The component `name` of a module that is loaded on first use. */
export function lazyHost<Name extends string, Module extends Record<Name, ComponentType<never>>>(
  load: () => Promise<Module>,
  name: Name,
) {
  return lazy(async () => ({ default: (await load())[name] as ComponentType })) as unknown as Module[Name];
}

/** In the order of rendering: of two layers on one level, the later covers the earlier. */
export const LAYER_HOSTS: { [Name in LayerName]?: ComponentType<LayerProps<Name>> } = {
  // Albums and archive folders
  albumDialog: AlbumDialogHost,
  archiveFolderDialog: ArchiveFolderDialogHost,

  // Export
  exportDialog: lazyHost(() => import('@/features/export/ExportHost'), 'ExportHost'),

  // Moving and deleting files
  moveDialog: MoveDialogHost,
  deleteDialog: DeleteDialogHost,

  // Slideshows
  slideshowStudio: lazyHost(() => import('@/features/slideshow/SlideshowStudioHost'), 'SlideshowStudioHost'),
  slideshow: lazyHost(() => import('@/features/slideshow/SlideshowPlayerHost'), 'SlideshowPlayerHost'),

  // Linked folders
  folderManager: FolderManagerHost,

  // Settings
  settings: lazyHost(() => import('@/features/settings/SettingsHost'), 'SettingsHost'),

  // Video conversion
  converter: lazyHost(() => import('@/features/converter/ArchiveConverterHost'), 'ArchiveConverterHost'),

  // Duplicates and comparing
  duplicates: lazyHost(() => import('@/features/duplicates/DuplicatesHost'), 'DuplicatesHost'),
  compare: lazyHost(() => import('@/features/compare/CompareHost'), 'CompareHost'),

  // Dates and places
  metadataEdit: lazyHost(() => import('@/features/metadata/MetadataEditHost'), 'MetadataEditHost'),

  // Printing
  contactSheet: lazyHost(() => import('@/features/print/ContactSheetHost'), 'ContactSheetHost'),

  // The lightbox
  lightbox: lazyHost(() => import('@/features/viewer/LightboxHost'), 'LightboxHost'),
};

/** The views that take the grid's place. Each stays mounted from its first visit on. */
export const VIEW_HOSTS: { people?: ComponentType; map?: ComponentType } = {
  // People
  people: lazyHost(() => import('@/features/people/PeopleHost'), 'PeopleHost'),

  // The map
  map: lazyHost(() => import('@/features/map/OfflineMapHost'), 'OfflineMapHost'),
};
