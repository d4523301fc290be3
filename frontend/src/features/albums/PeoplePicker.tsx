import { useRef, useState, type KeyboardEvent } from 'react';
import type { Person } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { useEscape } from '@/ui/layerKeys';
import { Chip } from '@/ui/Pill';
import { scrollIntoSight } from '@/ui/scrollIntoSight';
import { MUTED_TEXT, POPOVER } from '@/ui/styles';
import { useOutsidePress } from '@/ui/useOutsidePress';
import type { ChangeRules, RuleFields } from './ruleFields';

const MAX_SUGGESTIONS = 8;

function suggestionsFor({ people, personQuery }: RuleFields, persons: Person[]): Person[] {
  const wanted = personQuery.trim().toLowerCase();
  return persons
    .filter(({ id, name }) => name?.toLowerCase().includes(wanted) && !people.some((chosen) => chosen.id === id))
    .slice(0, MAX_SUGGESTIONS);
}

interface Props {
  rules: RuleFields;
  persons: Person[];
  onChange: ChangeRules;
}

/** The persons who must all be in a photo: chips, and a field that suggests more. */
export function PeoplePicker({ rules, persons, onChange }: Props) {
  const { t, formatNumber } = useI18n();
  const { people, personQuery } = rules;
  const [menuOpen, setMenuOpen] = useState(false);
  const picker = useOutsidePress(menuOpen, () => setMenuOpen(false));
  const field = useRef<HTMLInputElement>(null);
  const suggestions = suggestionsFor(rules, persons);
  useEscape(menuOpen, () => setMenuOpen(false));

  function open() {
    field.current?.focus();
    setMenuOpen(true);
  }

  function choose(person: Person) {
    onChange({ people: [...people, person], personQuery: '' });
    open();
  }

  function onKeyDown({ key }: KeyboardEvent) {
    if (key === 'Enter' && suggestions[0]) choose(suggestions[0]);
    if (key === 'Backspace' && personQuery === '') onChange({ people: people.slice(0, -1) });
  }

  return (
    <div ref={picker} className="relative w-full">
      <div
        onClick={(event) => !(event.target as Element).closest('button') && open()}
        className="flex min-h-9.5 cursor-text flex-wrap items-center gap-1.5 rounded-lg border border-stone-200 bg-white px-2 py-1 transition focus-within:border-indigo-400 dark:border-white/10 dark:bg-white/5"
      >
        {people.map((person) => (
          <Chip
            key={person.id}
            tone="orange"
            removeTitle={`× ${person.name}`}
            onRemove={() => onChange({ people: people.filter((other) => other !== person) })}
          >
            {person.name}
          </Chip>
        ))}
        <input
          ref={field}
          value={personQuery}
          placeholder={people.length === 0 ? t('album.peopleHint') : '+'}
          spellCheck={false}
          onFocus={open}
          onKeyDown={onKeyDown}
          onChange={(event) => {
            onChange({ personQuery: event.target.value });
            open();
          }}
          className="min-w-16 flex-1 bg-transparent px-1 text-sm outline-none"
        />
      </div>
      {menuOpen && suggestions.length > 0 && (
        <ul
          ref={scrollIntoSight}
          role="listbox"
          className={cx(POPOVER, 'absolute inset-x-0 top-full z-10 mt-1 max-h-36 overflow-y-auto p-1')}
        >
          {suggestions.map((person) => (
            <li
              key={person.id}
              role="option"
              aria-selected={false}
              onMouseDown={(event) => {
                // Otherwise the press would take the focus from the field.
                event.preventDefault();
                choose(person);
              }}
              className="flex cursor-pointer justify-between gap-3 rounded-lg px-2.5 py-1.5 text-[12px] hover:bg-stone-500/10 dark:hover:bg-white/10"
            >
              <span className="truncate">{person.name}</span>
              <span className={cx('tabular-nums', MUTED_TEXT)}>{formatNumber(person.face_count)}</span>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
