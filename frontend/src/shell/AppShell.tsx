import type { AppSettings } from '@/client/records';
import { InspectorHost } from '@/features/inspector/InspectorHost';
import { LayerStack } from './LayerStack';
import { MainColumn } from './MainColumn';
import { ShellContext, useOwnShell } from './ShellContext';
import { SidebarHost } from './sidebar/SidebarHost';
import { useBackendEvents, useVolumeCheckOnFocus } from './state/useBackendEvents';
import { useShortcuts } from './state/useShortcuts';
import { StatusBarHost } from './status/StatusBarHost';

interface Props {
  settings: AppSettings;
  setSettings: (settings: AppSettings) => void;
}

/** The one screen. It owns the shared state, which the hosts of its panels and dialogs read with `useShell`. */
export function AppShell({ settings, setSettings }: Props) {
  const shell = useOwnShell(settings, setSettings);
  useShortcuts(shell);
  useBackendEvents(shell);
  useVolumeCheckOnFocus();

  return (
    <ShellContext value={shell}>
      <div className="studio-canvas flex h-full flex-col">
        <div className="studio-screen flex min-h-0 flex-1 flex-col">
          <div className="flex min-h-0 flex-1">
            {shell.panels.sidebar && <SidebarHost />}
            <MainColumn />
            {shell.panels.details && <InspectorHost />}
          </div>
          <StatusBarHost />
        </div>
        <LayerStack />
      </div>
    </ShellContext>
  );
}
