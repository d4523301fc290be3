/** What the trees of albums and of archive folders share. */

import { useState } from 'react';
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

/** Which nodes are open, by id. */
export function useOpenFlags(initiallyOpen: boolean) {
  const [flags, setFlags] = useState<Record<number, boolean>>({});
  const isOpen = (id: number) => flags[id] ?? initiallyOpen;
  const setOpen = (id: number, open: boolean) => setFlags((old) => ({ ...old, [id]: open }));
  return { isOpen, open: (id: number) => setOpen(id, true), toggle: (id: number) => setOpen(id, !isOpen(id)) };
}

export function confirmDeletion(action: string, name: string): boolean {
  return window.confirm(`${action} „${name}“?`);
}
