import { useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { AppSettings } from '@/client/records';
import { readLocalTheme, writeLocalTheme } from './localStore';
import type { ReportError } from './useErrorBanner';

/** What the page goes by until the stored settings have arrived. */
export const DEFAULT_SETTINGS: AppSettings = {
  features: {
    timeline_view: true,
    on_this_day: true,
    folder_tree: true,
    albums_and_smart_albums: true,
    culling_and_tags: true,
    offline_map: true,
    live_burst_stacking: true,
    advanced_filters: true,
    ai_face_recognition: true,
    ai_semantic_search: false,
    archive_converter: true,
    slideshow_studio: true,
  },
  theme: 'light',
  theme_explicit: false,
  canvas_bg: null,
  language: 'en',
  max_worker_threads: 4,
  preview_cache_limit_mb: 4096,
  filename_date_heuristic: true,
  root_order: [],
  album_order: [],
  excluded_timeline_roots: [],
};

/** Unless the settings name a chosen theme, the one that the page last showed holds. */
export function withLocalTheme(settings: AppSettings): AppSettings {
  const theme = settings.theme_explicit ? null : readLocalTheme();
  return theme ? { ...settings, theme, theme_explicit: true } : settings;
}

type Updater = (settings: AppSettings) => AppSettings;

function settingsKeeper(initial: AppSettings, setSettings: (next: AppSettings) => void, reportError: ReportError) {
  let current = initial;
  let settingsGeneration = 0;
  let writeChain = Promise.resolve();
  let unfinishedWrites = 0;
  // Changes made before the stored settings are known. Writing those would replace the user's settings by defaults.
  let earlyChanges: Updater[] | null = [];

  function show(next: AppSettings) {
    current = next;
    setSettings(next);
    if (!earlyChanges) writeLocalTheme(next.theme);
  }

  function queueWrite(reportErrors: boolean) {
    const generation = ++settingsGeneration;
    unfinishedWrites++;
    writeChain = writeChain.then(async () => {
      if (generation === settingsGeneration) {
        await commandClient.updateSettings(current).catch((failure) => reportErrors && reportError(failure));
      }
      unfinishedWrites--;
    });
  }

  return {
    /** Shows a change at once and writes it. Writes never overlap, and of those waiting only the newest is made. */
    applySettings(updater: Updater, reportErrors = true) {
      show(updater(current));
      if (earlyChanges) earlyChanges.push(updater);
      else queueWrite(reportErrors);
    },

    /** Takes over the stored settings, unless they may be older than a local change. */
    async reloadSettings() {
      const generation = unfinishedWrites === 0 ? settingsGeneration : null;
      const stored = await commandClient.getSettings();
      if (generation !== settingsGeneration) return;
      const changes = earlyChanges ?? [];
      earlyChanges = null;
      show(changes.reduce((settings, change) => change(settings), withLocalTheme(stored)));
      if (changes.length > 0) queueWrite(true);
    },
  };
}

export type SettingsKeeper = ReturnType<typeof settingsKeeper>;

export function useSettings(...args: Parameters<typeof settingsKeeper>): SettingsKeeper {
  return useState(() => settingsKeeper(...args))[0];
}
