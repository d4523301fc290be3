import { createContext, use, useSyncExternalStore } from 'react';
import type { AppSettings } from '@/client/records';
import { useStableCallbacks } from '@/ui/useStableCallback';
import { assetActions } from './actions/assetActions';
import { libraryActions } from './actions/libraryActions';
import { organiseActions } from './actions/organiseActions';
import { useRootLocks } from './actions/useRootLocks';
import type { Progress } from './state/progressStore';
import type { LayerName, Layers } from './state/useLayers';
import { useShellState } from './state/useShellState';

/** For `AppShell`: the shared state together with the actions on it, whose failures go to the error banner. */
export function useOwnShell(settings: AppSettings, setSettings: (settings: AppSettings) => void) {
  const state = useShellState(settings, setSettings);
  const actions = useStableCallbacks({ ...assetActions(state), ...organiseActions(state), ...libraryActions(state) });
  return { ...state, actions, rootLocks: useRootLocks(state) };
}

export type Shell = ReturnType<typeof useOwnShell>;

export const ShellContext = createContext<Shell | null>(null);

/** For hosts: the small components that hand a panel or dialog its properties. The hosted ones do not use it. */
export function useShell(): Shell {
  const shell = use(ShellContext);
  if (!shell) throw new Error('useShell must be used inside AppShell');
  return shell;
}

/** The newest progress record of a job. */
export function useProgress<Job extends keyof Progress>(job: Job): Progress[Job] {
  const { progress } = useShell();
  return useSyncExternalStore(progress.subscribe, () => progress.get(job));
}

/** What the host of a dialog or viewer is given. */
export interface LayerProps<Name extends LayerName> {
  layer: Layers[Name];
  onClose: () => void;
}
