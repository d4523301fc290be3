import type { Face, Person } from '@/client/records';

const MAX_SUGGESTIONS = 8;

/** What the popover offers for a face, given the text in its name field. */
export function assignChoices(face: Face, persons: Person[], nameText: string) {
  const typedName = nameText.trim();
  const typedKey = typedName.toLowerCase();
  const currentPerson = persons.find((person) => person.id === face.person_id);
  const group = currentPerson && currentPerson.face_count > 1 ? currentPerson : undefined;
  return {
    typedName,
    suggestions: persons
      .filter(({ name, is_hidden }) => name && (typedKey ? name.toLowerCase().includes(typedKey) : !is_hidden))
      .sort((a, b) => b.asset_count - a.asset_count)
      .slice(0, MAX_SUGGESTIONS),
    exactMatch: typedKey ? persons.find(({ name }) => name?.trim().toLowerCase() === typedKey) : undefined,
    /** The unnamed group that the typed name can be given to as a whole. */
    groupToName: typedName && !face.person_name ? group : undefined,
    offerSplit: group !== undefined,
  };
}
