import { useMemo, useRef, useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type {
  AiStatus,
  Album,
  AppSettings,
  ArchiveFolder,
  FolderNode,
  LibraryStats,
  Person,
  Root,
  Tag,
} from '@/client/records';
import { ignoreFailure } from '@/ui/useRequest';
import { useStableCallbacks } from '@/ui/useStableCallback';
import { readLocalOrder, type OrderName } from './localStore';
import { idsOf, sortByStoredOrder } from './ordering';
import type { PendingReloads } from './pendingReloads';
import type { ProgressStore } from './progressStore';
import type { ReportError } from './useErrorBanner';

interface Lists {
  roots: Root[];
  stats: LibraryStats | null;
  albums: Album[];
  tags: Tag[];
  archiveFolders: ArchiveFolder[];
}

const NO_LISTS: Lists = { roots: [], stats: null, albums: [], tags: [], archiveFolders: [] };

async function fetchLists(): Promise<Lists> {
  const [roots, stats, albums, tags, archiveFolders] = await Promise.all([
    commandClient.listRootFolders(),
    commandClient.getLibraryStats(),
    commandClient.listAlbums(),
    commandClient.listTags(),
    commandClient.listArchiveFolders().catch(() => []),
  ]);
  return { roots, stats, albums, tags, archiveFolders };
}

async function fetchAi() {
  const [aiStatus, persons] = await Promise.all([commandClient.getAiStatus(), commandClient.listPersons(true)]);
  return { aiStatus, persons };
}

/** State that `load` fills from answers, of which none may replace the answer to a later request. */
function useLoadedState<Value>(initial: Value) {
  const [value, setValue] = useState(initial);
  const requests = useRef({ sent: 0, shown: 0 });

  async function load(answer: Promise<Value>) {
    const request = ++requests.current.sent;
    const loaded = await answer;
    if (request < requests.current.shown) return;
    requests.current.shown = request;
    setValue(loaded);
  }
  return [value, load, setValue] as const;
}

function useOrdered<Item extends { id: number }>(records: Item[], name: OrderName, order: number[]) {
  return useMemo(
    () => sortByStoredOrder(records, order.length > 0 ? order : readLocalOrder(name)),
    [records, name, order],
  );
}

/** Null stands for all roots. */
function timelineRootIdsOf(roots: Root[], excluded: number[]): number[] | null {
  const included = roots.filter((root) => !excluded.includes(root.id));
  return included.length === roots.length ? null : idsOf(included);
}

interface Needs {
  settings: AppSettings;
  reloadSettings: () => Promise<void>;
  progress: ProgressStore;
  reloads: PendingReloads;
  reportError: ReportError;
}

/** The lists that describe the library: roots, albums, tags, archive folders, persons and counts. */
export function useLibrary({ settings, reloadSettings, progress, reloads, reportError }: Needs) {
  const [lists, loadLists, setLists] = useLoadedState(NO_LISTS);
  const [ai, loadAi] = useLoadedState<{ aiStatus: AiStatus | null; persons: Person[] }>({
    aiStatus: null,
    persons: [],
  });
  const [folderNodesByRoot, setFolderNodesByRoot] = useState<Record<number, FolderNode[]>>({});
  const folderRequests = useRef(new Map<number, number>());

  async function refreshAi() {
    await Promise.all([loadAi(fetchAi()), progress.load('aiJob', commandClient.getAiJobProgress())]).catch(
      ignoreFailure,
    );
  }

  async function reloadLibrary() {
    reloads.begin('lists');
    await Promise.all([
      reloadSettings(),
      loadLists(fetchLists()),
      progress.load('scanProgress', commandClient.getScanProgress()),
      progress.load('convertJobs', commandClient.getConvertJobs()),
    ]).then(() => void refreshAi(), reportError);
  }

  const actions = useStableCallbacks({
    refreshAi,
    reloadLibrary,
    updateRoots: (change: (roots: Root[]) => Root[]) => setLists((old) => ({ ...old, roots: change(old.roots) })),
    loadFolderNodes(rootId: number) {
      // A root's folders are asked for again with each change to the library: only the newest answer is shown.
      const request = (folderRequests.current.get(rootId) ?? 0) + 1;
      folderRequests.current.set(rootId, request);
      commandClient.getFolderNodes(rootId).then((nodes) => {
        if (folderRequests.current.get(rootId) === request)
          setFolderNodesByRoot((old) => ({ ...old, [rootId]: nodes }));
      }, ignoreFailure);
    },
  });

  const excluded = settings.excluded_timeline_roots;
  return {
    ...lists,
    ...ai,
    ...actions,
    folderNodesByRoot,
    orderedRoots: useOrdered(lists.roots, 'root_order', settings.root_order),
    orderedAlbums: useOrdered(lists.albums, 'album_order', settings.album_order),
    timelineRootIds: useMemo(() => timelineRootIdsOf(lists.roots, excluded), [lists.roots, excluded]),
  };
}

export type Library = ReturnType<typeof useLibrary>;
