import { useEffect, useRef, useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Mirror, Root, ScanProgress } from '@/client/records';
import type { AddRootsBatchRequest } from '@/client/requests';
import { translateFailures } from '@/i18n/backendMessages';
import { useI18n } from '@/i18n/I18nProvider';
import { useRequest } from '@/ui/useRequest';
import { useStableCallback } from '@/ui/useStableCallback';
import { lockToggleRequest } from './rootOptions';

/** The record of the scan that ended while the dialog was open, whoever started it. */
function useFinishedScan(scan: ScanProgress, onFinished: () => void) {
  const [finishedScan, setFinishedScan] = useState<ScanProgress | null>(null);
  const awaitingScan = useRef(false);
  const finish = useStableCallback((record: ScanProgress) => {
    setFinishedScan(record);
    onFinished();
  });

  useEffect(() => {
    if (scan.is_scanning) awaitingScan.current = true;
    else if (awaitingScan.current && scan.phase === 'done') {
      awaitingScan.current = false;
      finish(scan);
    }
  }, [scan, finish]);

  if (scan.is_scanning && finishedScan) setFinishedScan(null);
  return {
    finishedScan,
    clearSummary: () => setFinishedScan(null),
    /** Said before the command is sent: a short scan may be over before it answers. */
    awaitScan: (awaited = true) => void (awaitingScan.current = awaited),
    /** Whether the scan that was awaited has not ended yet. */
    isAwaitingScan: () => awaitingScan.current,
  };
}

interface Notice {
  text: string;
  /** It speaks of the scan that follows, so the summary of that scan replaces it. */
  endsWithScan?: boolean;
}

/** The commands of the folder manager and what they have to say. */
export function useFolderManager(scanProgress: ScanProgress, onChanged: () => void) {
  const { t } = useI18n();
  const { busy, error, setError, run } = useRequest();
  const [notice, setNotice] = useState<Notice | null>(null);
  const [unlinkAsked, setUnlinkAsked] = useState<Root | null>(null);
  const { finishedScan, clearSummary, awaitScan, isAwaitingScan } = useFinishedScan(scanProgress, () => {
    setNotice((shown) => (shown?.endsWithScan ? null : shown));
    onChanged();
  });

  const showFailure = (failure: unknown) => setError(String(failure));

  function clearMessages() {
    setError(null);
    setNotice(null);
  }

  function changed(text: string, endsWithScan = false) {
    // The scan of a small folder can be over before its command answers; its summary has said all there is.
    setNotice(endsWithScan && !isAwaitingScan() ? null : { text, endsWithScan });
    onChanged();
  }

  /** A change that leaves the dialog usable while it runs. */
  function quietChange(command: Promise<unknown>) {
    clearMessages();
    command.then(() => onChanged(), showFailure);
  }

  async function linkBatch(request: AddRootsBatchRequest, onLinked: () => void) {
    const { added, errors } = await commandClient
      .addRootFoldersBatch(request)
      .catch((failure) => ({ added: [], errors: [failure] }));
    if (errors.length > 0) setError(translateFailures(errors));
    if (added.length === 0) return awaitScan(false);
    onLinked();
    changed(
      added.length === 1
        ? t('folders.linkedOne', { name: added[0]!.display_name })
        : t('folders.linkedMany', added.length),
      true,
    );
  }

  return {
    busy,
    error,
    notice: notice?.text ?? null,
    finishedScan,
    clearSummary,
    /** The root whose removal waits for the user's answer. */
    unlinkAsked,
    askUnlink: (root: Root) => setUnlinkAsked(root),
    cancelUnlink: () => setUnlinkAsked(null),

    async pickFolders(): Promise<string[]> {
      const paths = await commandClient.pickDirectories(t('dialog.pickFolders')).catch(showFailure);
      if (paths?.length) setError(null);
      return paths ?? [];
    },

    link(request: AddRootsBatchRequest, onLinked: () => void) {
      if (request.paths.length === 0) return setError(t('folders.errPickOne'));
      clearMessages();
      clearSummary();
      awaitScan();
      void run(() => linkBatch(request, onLinked));
    },

    unlink(root: Root) {
      setUnlinkAsked(null);
      clearMessages();
      clearSummary();
      void run(async () => {
        await commandClient.removeRootFolder(root.id);
        changed(t('folders.removedNotice', { name: root.display_name }));
      });
    },

    async addMirror(root: Root, onAdded: () => void) {
      clearMessages();
      const path = await commandClient.pickDirectory(t('dialog.pickFolder')).catch(showFailure);
      if (!path) return;
      await run(async () => {
        await commandClient.addRootMirror(root.id, path);
        onAdded();
        changed(t('folders.mirrorAdded', { name: root.display_name }));
      });
    },

    removeMirror: (mirror: Mirror) => quietChange(commandClient.removeRootMirror(mirror.id)),
    toggleLock: (root: Root) => quietChange(commandClient.updateRootFolder(lockToggleRequest(root))),

    importXmp(root: Root) {
      setError(null);
      commandClient
        .importXmpSidecars(root.id)
        .then((count) => changed(`${count} XMP (${root.display_name})`), showFailure);
    },

    rescan(root: Root) {
      clearSummary();
      awaitScan();
      commandClient.triggerScan(root.id).catch((failure) => {
        awaitScan(false);
        showFailure(failure);
      });
    },
  };
}

export type FolderManager = ReturnType<typeof useFolderManager>;
