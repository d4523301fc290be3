import { Eye, EyeOff, Merge, Pencil } from 'lucide-react';
import type { KeyboardEvent, MouseEvent } from 'react';
import type { Person } from '@/client/records';
import { FacePicture } from '@/features/faces/FacePicture';
import { displayName } from '@/features/faces/personNames';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { TextInput } from '@/ui/fields';
import { CARD, FOCUS_RING, MUTED_TEXT } from '@/ui/styles';
import type { People } from './usePeople';

const ON_HOVER = 'opacity-0 transition-opacity group-hover:opacity-100 group-has-focus-visible:opacity-100';
const keepFromCard = (event: MouseEvent) => event.stopPropagation();

interface Props {
  person: Person;
  people: People;
}

function NameEditor({ person, people, text }: Props & { text: string }) {
  function onKeyDown(event: KeyboardEvent) {
    if (event.key !== 'Escape') return;
    event.stopPropagation();
    people.closeEditor();
  }
  return (
    <div className="flex w-full items-center gap-1" onClick={keepFromCard} onKeyDown={onKeyDown}>
      <TextInput
        compact
        autoFocus
        value={text}
        onChange={(typed) => people.editName(person, typed)}
        onEnter={people.commitName}
      />
      <Button variant="primary" size="xs" onClick={people.commitName}>
        OK
      </Button>
    </div>
  );
}

function Actions({ person, people }: Props) {
  const { t } = useI18n();
  return (
    <div className={cx('mt-auto flex gap-1', ON_HOVER)} onClick={keepFromCard}>
      <IconButton size="sm" icon={Pencil} title={t('people.renameAction')} onClick={() => people.editName(person)} />
      <IconButton size="sm" icon={Merge} title={t('people.mergeAction')} onClick={() => people.startMerge(person)} />
      <IconButton
        size="sm"
        icon={person.is_hidden ? Eye : EyeOff}
        title={t(person.is_hidden ? 'people.showAction' : 'people.hideAction')}
        onClick={() => people.toggleHidden(person)}
      />
    </div>
  );
}

export function PersonCard({ person, people }: Props) {
  const { t } = useI18n();
  const { id, name, asset_count } = person;
  const selected = people.selectedIds.includes(id);
  return (
    <article
      aria-label={displayName(id, name, t)}
      onClick={() => people.choose(person)}
      className={cx(
        CARD,
        'group relative flex h-[228px] min-w-0 cursor-pointer flex-col items-center px-3 pt-7 pb-3 transition-shadow hover:shadow-md',
        people.mergeSource?.id === id ? 'ring-2 ring-amber-400' : selected && 'ring-2 ring-indigo-500',
      )}
    >
      <input
        type="checkbox"
        title={t('people.selectForGroup')}
        checked={selected}
        onClick={keepFromCard}
        onChange={() => people.toggleSelected(person)}
        className={cx(
          'absolute top-3 left-3 size-4.5 cursor-pointer accent-indigo-600 dark:not-checked:invert-80',
          !selected && ON_HOVER,
        )}
      />
      <FacePicture
        path={person.cover_face_path}
        size={84}
        className={cx('rounded-full', person.is_hidden && 'opacity-50 grayscale')}
      />
      <div className="mt-3 flex h-8 w-full items-center justify-center">
        {people.editor?.personId === id ? (
          <NameEditor person={person} people={people} text={people.editor.text} />
        ) : (
          // For the keyboard: its click goes on to the card.
          <button
            type="button"
            className={cx(
              'cursor-pointer truncate rounded px-1 text-sm',
              FOCUS_RING,
              name ? 'font-semibold' : `italic ${MUTED_TEXT}`,
            )}
          >
            {displayName(id, name, t)}
          </button>
        )}
      </div>
      <p className={cx('text-[11px] tabular-nums', MUTED_TEXT)}>
        {asset_count === 1 ? t('people.photoOne') : t('people.photoMany', asset_count)}
      </p>
      <Actions person={person} people={people} />
    </article>
  );
}
