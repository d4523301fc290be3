import { useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { AiTask } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { ignoreFailure } from '@/ui/useRequest';

/** The commands of the AI tab. They share one error, and none waits for another. */
export function useAiControls(onRefreshAi: () => void) {
  const { t } = useI18n();
  const [error, setError] = useState<string | null>(null);
  const report = (failure: unknown) => setError(String(failure));

  function begin(request: Promise<unknown>) {
    setError(null);
    request.catch(report);
  }

  async function importModels() {
    const folder = await commandClient.pickDirectory(t('dialog.pickFolder'));
    if (!folder) return;
    const imported = await commandClient.importAiModelsFromDir(folder);
    setError(imported > 0 ? null : t('people.errNoModels'));
    onRefreshAi();
  }

  return {
    error,
    download: (modelId: string) => begin(commandClient.downloadAiModel(modelId)),
    importModels: () => importModels().catch(report),
    start: (task: AiTask) => begin(commandClient.startAiIndexing(task)),
    setPaused: (paused: boolean) => commandClient.setAiPaused(paused).catch(report),
    stop: () => commandClient.cancelAiIndexing().catch(ignoreFailure),
  };
}

export type AiControls = ReturnType<typeof useAiControls>;
