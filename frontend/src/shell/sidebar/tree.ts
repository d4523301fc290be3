/** What the trees of albums and of archive folders share. */

import { useCallback, useState } from 'react';
import { isSelfOrDescendant, sortedByPathLabel, type TreeNode } from '@/ui/folderTree';

/** The children of a node at this depth stay hidden. */
export const MAX_DEPTH = 6;

/** The nodes under each parent. One whose parent is not among `parents` counts as top level, under null. */
export function groupByParent<Node extends TreeNode>(nodes: Node[], parents: Node[]): Map<number | null, Node[]> {
  const parentIds = new Set<number | null>(parents.map((parent) => parent.id));
  const groups = new Map<number | null, Node[]>();
  for (const node of nodes) {
    const key = parentIds.has(node.parent_id) ? node.parent_id : null;
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key)!.push(node);
  }
  return groups;
}

/** One row of a tree as it is shown: the node, how deep it lies, and the group it belongs to. */
export interface TreeRow<Node> {
  node: Node;
  depth: number;
  siblings: Node[];
  index: number;
}

export const keyOfRow = (row: TreeRow<TreeNode>) => row.node.id;

/**
 * The rows of the tree from the top down, each node followed by its children while `isOpen` says so. The top level and
 * at most `MAX_DEPTH` levels below it are shown; a parent chain that loops never reaches the top level.
 */
export function visibleRows<Node extends TreeNode>(
  groups: Map<number | null, Node[]>,
  isOpen: (node: Node) => boolean,
): TreeRow<Node>[] {
  const rows: TreeRow<Node>[] = [];
  const add = (parentId: number | null, depth: number) => {
    const siblings = groups.get(parentId) ?? [];
    siblings.forEach((node, index) => {
      rows.push({ node, depth, siblings, index });
      if (depth < MAX_DEPTH && isOpen(node)) add(node.id, depth + 1);
    });
  };
  add(null, 0);
  return rows;
}

const isOutside = (folder: TreeNode, node: TreeNode, nodes: TreeNode[]) =>
  !isSelfOrDescendant(folder.id, node.id, nodes);

export function canMove(node: TreeNode, folders: TreeNode[], nodes: TreeNode[]): boolean {
  return node.parent_id !== null || folders.some((folder) => isOutside(folder, node, nodes));
}

/** The folders that `node` may be moved into, sorted by their path labels. */
export function moveTargets(node: TreeNode, folders: TreeNode[], nodes: TreeNode[]) {
  return sortedByPathLabel(
    folders.filter((folder) => isOutside(folder, node, nodes)),
    nodes,
  );
}

/** Which nodes are open, by id. `isOpen` stays the same function until a mark changes. */
export function useOpenFlags(initiallyOpen: boolean) {
  const [flags, setFlags] = useState<Record<number, boolean>>({});
  const isOpen = useCallback((id: number) => flags[id] ?? initiallyOpen, [flags, initiallyOpen]);
  const setOpen = (id: number, open: boolean) => setFlags((old) => ({ ...old, [id]: open }));
  return { isOpen, open: (id: number) => setOpen(id, true), toggle: (id: number) => setOpen(id, !isOpen(id)) };
}

export function confirmDeletion(action: string, name: string): boolean {
  return window.confirm(`${action} „${name}“?`);
}
