import type { Asset, DuplicateGroup, Root } from '@/client/records';
import { idsOf } from '@/shell/state/ordering';

/** Its file cannot be deleted. */
export const isProtected = (asset: Asset) => asset.read_only || !asset.is_online;

const pixelsOf = (asset: Asset) => asset.width * asset.height;

/** The protected copies first, then those that hold the user's work, then the larger, then the older by id. */
function bestFirst({ items, organised_ids }: DuplicateGroup): Asset[] {
  const organised = new Set(organised_ids);
  const holdsWork = (asset: Asset) => Number(organised.has(asset.id));
  return [...items].sort(
    (a, b) =>
      Number(isProtected(b)) - Number(isProtected(a)) ||
      holdsWork(b) - holdsWork(a) ||
      pixelsOf(b) - pixelsOf(a) ||
      a.id - b.id,
  );
}

/** All members but the best of each group, and never a protected one. */
export function spareCopies(groups: DuplicateGroup[]): Asset[] {
  return groups.flatMap((group) => bestFirst(group).slice(1)).filter((asset) => !isProtected(asset));
}

/**
 * The members whose drive is there while their file is not. The catalog has yet to notice that, and until then the
 * last real copy would be offered for deletion as a spare one.
 */
export function vanishedMembers(groups: DuplicateGroup[], roots: Root[]): Asset[] {
  const onlineRoots = new Set(idsOf(roots.filter((root) => root.is_online)));
  return groups.flatMap(({ items }) => items.filter((item) => !item.is_online && onlineRoots.has(item.root_id)));
}

/** A group that is left with one member is none any more. */
export function withoutAssets(groups: DuplicateGroup[], ids: ReadonlySet<number>): DuplicateGroup[] {
  return groups
    .map((group) => ({ ...group, items: group.items.filter((item) => !ids.has(item.id)) }))
    .filter((group) => group.items.length >= 2);
}

/** One line of the list: a group's heading, or some of its tiles side by side. */
export interface GroupRow {
  key: string;
  group: DuplicateGroup;
  /** Counts from 1. */
  groupNumber: number;
  /** Null for the heading. */
  tiles: Asset[] | null;
  endsGroup: boolean;
}

export function rowsOf(groups: DuplicateGroup[], columns: number): GroupRow[] {
  return groups.flatMap((group, index) => {
    const { group_key, items } = group;
    const rows: GroupRow[] = [{ key: group_key, group, groupNumber: index + 1, tiles: null, endsGroup: false }];
    for (let start = 0; start < items.length; start += columns) {
      const end = start + columns;
      rows.push({
        ...rows[0]!,
        key: `${group_key}/${start}`,
        tiles: items.slice(start, end),
        endsGroup: end >= items.length,
      });
    }
    return rows;
  });
}
