import { useCallback, useMemo, useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { DuplicateKind, Root } from '@/client/records';
import { idsOf } from '@/shell/state/ordering';
import { useAnswer } from '@/ui/useAnswer';
import { spareCopies, vanishedMembers, withoutAssets } from './groups';

const NONE: ReadonlySet<number> = new Set();

/** The groups of the chosen tab and the marks on them. Only what is shown can count as marked. */
export function useDuplicates(deletedIds: number[], roots: Root[]) {
  const [kind, setKind] = useState<DuplicateKind>('exact');
  const { value, error, loading } = useAnswer(useCallback(() => commandClient.findDuplicateGroups(kind), [kind]));
  const [markedIds, setMarkedIds] = useState(NONE);
  const [removedIds, setRemovedIds] = useState(NONE);
  const remove = (ids: number[]) => setRemovedIds((old) => new Set([...old, ...ids]));

  const [appliedDeletion, setAppliedDeletion] = useState(deletedIds);
  if (appliedDeletion !== deletedIds) {
    setAppliedDeletion(deletedIds);
    remove(deletedIds);
  }

  const groups = useMemo(() => {
    const found = (!loading && value) || [];
    return withoutAssets(found, new Set([...removedIds, ...idsOf(vanishedMembers(found, roots))]));
  }, [loading, value, removedIds, roots]);
  const marked = useMemo(
    () => groups.flatMap((group) => group.items.filter((item) => markedIds.has(item.id))),
    [groups, markedIds],
  );

  return {
    kind,
    groups,
    loading,
    error: loading ? undefined : error,
    markedIds,
    marked,
    remove,
    showKind(next: DuplicateKind) {
      if (next === kind) return;
      setKind(next);
      setMarkedIds(NONE);
      setRemovedIds(NONE);
    },
    toggleMark(id: number) {
      const next = new Set(markedIds);
      if (!next.delete(id)) next.add(id);
      setMarkedIds(next);
    },
    markSpareCopies: () => setMarkedIds(new Set(idsOf(spareCopies(groups)))),
    clearMarks: () => setMarkedIds(NONE),
  };
}
