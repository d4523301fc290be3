/** Helpers for the trees of albums and archive folders. Every walk is bounded, so a parent chain may loop. */

export interface TreeNode {
  id: number;
  name: string;
  parent_id: number | null;
}

const MAX_LABEL_ANCESTORS = 16;
const MAX_ANCESTOR_STEPS = 32;

const nodeWithId = (nodes: readonly TreeNode[], id: number | null) => nodes.find((node) => node.id === id);

/** The names from the top level down to `node`, as "Travel › Italy". */
export function folderPathLabel(node: TreeNode, nodes: readonly TreeNode[]): string {
  const names = [node.name];
  let parent = nodeWithId(nodes, node.parent_id);
  while (parent && names.length <= MAX_LABEL_ANCESTORS) {
    names.unshift(parent.name);
    parent = nodeWithId(nodes, parent.parent_id);
  }
  return names.join(' › ');
}

/** `choices` with their path labels, sorted by them. Ancestors are looked up in `nodes`. */
export function sortedByPathLabel<Node extends TreeNode>(
  choices: readonly Node[],
  nodes: readonly TreeNode[] = choices,
): { node: Node; label: string }[] {
  return choices
    .map((node) => ({ node, label: folderPathLabel(node, nodes) }))
    .sort((a, b) => a.label.localeCompare(b.label));
}

export function isSelfOrDescendant(nodeId: number, ancestorId: number, nodes: readonly TreeNode[]): boolean {
  let current: number | null = nodeId;
  for (let step = 0; current !== null && step < MAX_ANCESTOR_STEPS; step++) {
    if (current === ancestorId) return true;
    current = nodeWithId(nodes, current)?.parent_id ?? null;
  }
  return false;
}
