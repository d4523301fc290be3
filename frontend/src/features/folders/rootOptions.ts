import type { Root, XmpMode } from '@/client/records';

/** Nothing may be written into a read-only root, sidecars included. */
export function effectiveXmpMode(mode: XmpMode, readOnly: boolean): XmpMode {
  return readOnly && mode === 'read_write' ? 'read' : mode;
}

/** The update that locks a writable root or unlocks a read-only one. */
export function lockToggleRequest(root: Root): Pick<Root, 'id' | 'read_only' | 'xmp_mode'> {
  const read_only = !root.read_only;
  return { id: root.id, read_only, xmp_mode: effectiveXmpMode(root.xmp_mode, read_only) };
}

export function parseExcludePatterns(text: string): string[] {
  return text
    .split(',')
    .map((pattern) => pattern.trim())
    .filter(Boolean);
}
