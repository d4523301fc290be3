import type { Person } from '@/client/records';
import type { Translate } from '@/i18n/languages';

/** The name, or "Unnamed #17". */
export function displayName(id: number, name: string | null | undefined, t: Translate): string {
  return name || t('faces.unnamed', { id });
}

/** "Anna + Unnamed #2", in the order of the ids. */
export function joinedNames(ids: number[], persons: Person[], t: Translate): string {
  return ids.map((id) => displayName(id, persons.find((person) => person.id === id)?.name, t)).join(' + ');
}
