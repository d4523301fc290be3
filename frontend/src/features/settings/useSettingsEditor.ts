import { useLayoutEffect, useRef } from 'react';
import type { AppSettings, FeatureFlags } from '@/client/records';

export type Feature = keyof FeatureFlags;

/** Saves each change as a complete record. One that comes before the next render builds on the one before it. */
export function useSettingsEditor(settings: AppSettings, onSave: (settings: AppSettings) => void) {
  const newest = useRef(settings);
  useLayoutEffect(() => {
    newest.current = settings;
  }, [settings]);

  function change(fields: Partial<AppSettings>) {
    newest.current = { ...newest.current, ...fields };
    onSave(newest.current);
  }

  return {
    settings,
    change,
    /** The state and the handler of a feature's switch. */
    switchOf: (feature: Feature) => ({
      checked: settings.features[feature],
      onChange: (on: boolean) => change({ features: { ...newest.current.features, [feature]: on } }),
    }),
  };
}

export type SettingsEditor = ReturnType<typeof useSettingsEditor>;
