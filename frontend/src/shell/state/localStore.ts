/** Copies of a few settings in local storage. A storage that fails reads as empty and drops what is written. */

const THEME_KEY = 'quillmere_theme';
const ORDER_KEYS = { root_order: 'quillmere_root_order', album_order: 'quillmere_album_order' };

export type OrderName = keyof typeof ORDER_KEYS;

function guarded<Result>(access: () => Result): Result | null {
  try {
    return access();
  } catch {
    return null;
  }
}

export function readLocalTheme(): 'light' | 'dark' | null {
  const theme = guarded(() => localStorage.getItem(THEME_KEY));
  return theme === 'light' || theme === 'dark' ? theme : null;
}

export function writeLocalTheme(theme: string) {
  guarded(() => localStorage.setItem(THEME_KEY, theme));
}

export function readLocalOrder(name: OrderName): number[] {
  const ids: unknown = guarded(() => JSON.parse(localStorage.getItem(ORDER_KEYS[name]) ?? ''));
  return Array.isArray(ids) ? ids.filter((id) => typeof id === 'number') : [];
}

export function writeLocalOrder(name: OrderName, ids: number[]) {
  guarded(() => localStorage.setItem(ORDER_KEYS[name], JSON.stringify(ids)));
}
