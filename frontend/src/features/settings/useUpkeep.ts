/** The dialog's actions on stacks and caches. */

import { useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { CacheStats } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { ignoreFailure, useRequest } from '@/ui/useRequest';

const BURST_WINDOW_SEC = 2;

export const megabytes = (size: number) => `${size.toFixed(1)} MB`;

/** A request whose `work` answers the message to be shown for it. */
function useReportedRequest() {
  const { busy, error, run } = useRequest();
  const [message, setMessage] = useState<string | null>(null);
  return {
    outcome: { busy, error, message },
    run: (work: () => Promise<string>) =>
      run(async () => {
        setMessage(null);
        setMessage(await work());
      }),
  };
}

export type Outcome = ReturnType<typeof useReportedRequest>['outcome'];

export function useStackRebuild() {
  const { outcome, run } = useReportedRequest();

  async function rebuild() {
    const summary = await commandClient.rebuildStacks(BURST_WINDOW_SEC);
    return `${summary.live_photo_stacks} Live · ${summary.burst_stacks} Burst (${summary.total_stacked_assets})`;
  }

  return { outcome, rebuild: () => run(rebuild) };
}

export type StackRebuild = ReturnType<typeof useStackRebuild>;

export function useStorage() {
  const { t } = useI18n();
  const { outcome, run } = useReportedRequest();
  const [cacheStats, setCacheStats] = useState<CacheStats | null>(null);
  const [notices, setNotices] = useState('');

  const loadCacheStats = () => commandClient.getCacheStats().then(setCacheStats, ignoreFailure);

  async function changeCache(change: () => Promise<string>) {
    const message = await change();
    void loadCacheStats();
    return message;
  }

  const rebuildThumbnails = () => commandClient.rebuildThumbnails().then(() => t('settings.thumbsQueued'));
  const clearHdCache = () => commandClient.prunePreviewCache(0).then(megabytes);

  return {
    outcome,
    cacheStats,
    notices,
    load() {
      void loadCacheStats();
      commandClient.getThirdPartyLicenses().then(setNotices, ignoreFailure);
    },
    rebuildThumbnails: () => run(() => changeCache(rebuildThumbnails)),
    clearHdCache: () => run(() => changeCache(clearHdCache)),
  };
}

export type StorageUpkeep = ReturnType<typeof useStorage>;
