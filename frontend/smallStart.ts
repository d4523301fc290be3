import type { Plugin } from 'vite';

/** Their components load on first use. The main screen may share their plain modules, such as limits and defaults. */
const LARGE_FEATURES = [
  'compare',
  'converter',
  'duplicates',
  'editor',
  'export',
  'map',
  'metadata',
  'people',
  'print',
  'settings',
  'slideshow',
  'video',
  'viewer',
];
const LOADED_ON_FIRST_USE = new RegExp(`/world-atlas/|/src/features/(${LARGE_FEATURES.join('|')})/.*\\.tsx$`);

/** Fails the build if the page would fetch a large view or the atlas at start. One careless import is enough for that. */
export const smallStart = (): Plugin => ({
  name: 'small-start',
  generateBundle(_, bundle) {
    const chunks = Object.values(bundle).filter((file) => file.type === 'chunk');
    const atStart = new Set(chunks.filter((chunk) => chunk.isEntry));
    for (const { imports } of atStart) {
      for (const chunk of chunks) if (imports.includes(chunk.fileName)) atStart.add(chunk);
    }
    const tooEarly = [...atStart].flatMap((chunk) => chunk.moduleIds).filter((id) => LOADED_ON_FIRST_USE.test(id));
    if (tooEarly.length > 0) this.error(`These must load on first use, not at start:\n${tooEarly.join('\n')}`);
  },
});
