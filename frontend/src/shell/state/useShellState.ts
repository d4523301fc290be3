import { useState } from 'react';
import type { AppSettings } from '@/client/records';
import { DEFAULT_SLIDESHOW_CONFIG } from '@/features/slideshow/slideshowConfig';
import { gridQueryFor } from './gridQuery';
import { PendingReloads } from './pendingReloads';
import { createProgressStore } from './progressStore';
import { useAssetDetail } from './useAssetDetail';
import { useAssetWindow } from './useAssetWindow';
import { useErrorBanner } from './useErrorBanner';
import { useFilters } from './useFilters';
import { useLayers } from './useLayers';
import { useLibrary } from './useLibrary';
import { useLightbox } from './useLightbox';
import { useNavigation } from './useNavigation';
import { usePanels } from './usePanels';
import { useSelection } from './useSelection';
import { useSettings } from './useSettings';

/** Everything that more than one panel needs. The functions in it never change, so they suit memoised components. */
export function useShellState(settings: AppSettings, setSettings: (settings: AppSettings) => void) {
  const { features } = settings;
  const { errorBanner, reportError, clearError } = useErrorBanner();
  const { applySettings, reloadSettings } = useSettings(settings, setSettings, reportError);
  const [progress] = useState(createProgressStore);
  const [reloads] = useState(() => new PendingReloads());
  const library = useLibrary({ settings, reloadSettings, progress, reloads, reportError });
  const filters = useFilters();
  const navigation = useNavigation(library, features, filters.clearSearch);
  const query = navigation.isGridView ? gridQueryFor(navigation, filters, features, library.timelineRootIds) : null;
  const grid = useAssetWindow(query, reportError, reloads);
  const selection = useSelection(grid, navigation.placeKey);
  const panels = usePanels();
  const details = useAssetDetail(selection.selectedAssetId, panels.details, reloads);
  const layers = useLayers();
  const lightbox = useLightbox(layers, grid, selection);
  const [slideshowConfig, setSlideshowConfig] = useState(DEFAULT_SLIDESHOW_CONFIG);

  return {
    settings,
    features,
    applySettings,
    errorBanner,
    reportError,
    clearError,
    progress,
    reloads,
    library,
    filters,
    navigation,
    grid,
    selection,
    panels,
    details,
    layers,
    lightbox,
    slideshowConfig,
    setSlideshowConfig,
  };
}

export type ShellState = ReturnType<typeof useShellState>;
