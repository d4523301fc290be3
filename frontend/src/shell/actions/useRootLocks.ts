import { useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Root } from '@/client/records';
import { lockToggleRequest } from '@/features/folders/rootOptions';
import { useStableCallbacks } from '@/ui/useStableCallback';
import type { ShellState } from '../state/useShellState';
import { updateAssets } from './assetActions';

/** Lifts a root's read-only protection for a while, and remembers to offer putting it back. */
export function useRootLocks(shell: ShellState) {
  const [tempUnlockedRootIds, setTempUnlockedRootIds] = useState<number[]>([]);
  const unlockedRoots = shell.library.roots.filter((root) => !root.read_only && tempUnlockedRootIds.includes(root.id));

  async function toggleReadOnly(root: Root) {
    const request = lockToggleRequest(root);
    const { id, read_only } = request;
    await commandClient.updateRootFolder(request).then(() => {
      shell.library.updateRoots((roots) => roots.map((old) => (old.id === id ? { ...old, ...request } : old)));
      updateAssets(shell, (asset) => (asset.root_id === id ? { ...asset, read_only } : asset));
      setTempUnlockedRootIds((ids) => ids.filter((other) => other !== id).concat(read_only ? [] : [id]));
    }, shell.reportError);
  }

  const actions = useStableCallbacks({
    toggleReadOnly,
    /** A root that cannot be locked stays in the banner. */
    async relock() {
      for (const root of unlockedRoots) await toggleReadOnly(root);
    },
  });
  return { unlockedRoots, ...actions };
}
