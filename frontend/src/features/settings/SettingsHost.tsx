import { useProgress, useShell, type LayerProps } from '@/shell/ShellContext';
import { SettingsModal } from './SettingsModal';

export function SettingsHost({ layer, onClose }: LayerProps<'settings'>) {
  const { settings, applySettings, library } = useShell();
  return (
    <SettingsModal
      settings={settings}
      stats={library.stats}
      aiStatus={library.aiStatus}
      aiJob={useProgress('aiJob')}
      initialTab={layer.initialTab}
      onRefreshAi={library.refreshAi}
      onSave={(next) => applySettings(() => next)}
      onClose={onClose}
    />
  );
}
