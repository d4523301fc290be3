import { Check, Plus, Scissors, Trash2, Users, X } from 'lucide-react';
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Face, Person } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { TextInput } from '@/ui/fields';
import { CAPTION, FOCUS_RING, MUTED_TEXT, TINT } from '@/ui/styles';
import { useRequest } from '@/ui/useRequest';
import { assignChoices } from './assignChoices';
import { FacePicture } from './FacePicture';

const FRAME =
  'w-[224px] cursor-default space-y-2 rounded-xl bg-white p-2.5 text-left text-stone-900 shadow-xl ring-1 ring-black/10 dark:bg-stone-900 dark:text-stone-100 dark:ring-white/15';
const WIDE_BUTTON = 'h-auto! w-full justify-start! py-1.5 text-left whitespace-normal! wrap-anywhere';
const DIVIDED = 'border-t border-stone-200 pt-2 dark:border-white/10';

function Suggestions(props: { persons: Person[]; currentId: number | null; onChoose: (person: Person) => void }) {
  const { formatNumber } = useI18n();
  if (props.persons.length === 0) return null;
  return (
    <div className={DIVIDED}>
      <div className="max-h-[140px] overflow-y-auto">
        {props.persons.map((person) => (
          <button
            key={person.id}
            type="button"
            aria-current={person.id === props.currentId}
            onClick={() => props.onChoose(person)}
            className={cx(
              'flex w-full cursor-pointer items-center gap-2 rounded-lg px-1.5 py-1 text-left text-[12px] ring-inset disabled:opacity-50',
              FOCUS_RING,
              person.id === props.currentId ? TINT.indigo : 'hover:bg-stone-500/10 dark:hover:bg-white/10',
            )}
          >
            <FacePicture path={person.cover_face_path} size={21} />
            <span className="flex-1 truncate font-medium">{person.name}</span>
            <span className={cx('text-[10px] tabular-nums', MUTED_TEXT)}>{formatNumber(person.asset_count)}</span>
          </button>
        ))}
      </div>
    </div>
  );
}

interface Props {
  face: Face;
  /** Hidden ones too. */
  persons: Person[];
  /** "dark" is dark in both themes, for use over a photo. */
  variant?: 'auto' | 'dark';
  onAssigned: () => void;
  onClose: () => void;
}

/** Where the user says who a face is, or that it is none. Give it the face's id as its key. */
export function FaceAssignPopover({ face, persons, variant = 'auto', onAssigned, onClose }: Props) {
  const { t } = useI18n();
  const [nameText, setNameText] = useState(face.person_name ?? '');
  const { busy, error, run } = useRequest();
  const { typedName, suggestions, exactMatch, groupToName, offerSplit } = assignChoices(face, persons, nameText);

  // Also after a failure, since the field loses the focus while it is disabled.
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => void (busy || field.current?.focus()), [busy]);

  const send = (command: () => Promise<unknown>) => void run(() => command().then(onAssigned).then(onClose));
  const choose = (person: Person) => send(() => commandClient.assignFaceToPerson(face.id, person.id));

  function confirm() {
    if (exactMatch) choose(exactMatch);
    else if (typedName) send(() => commandClient.assignFaceToNamedPerson(face.id, typedName));
  }

  function nameGroup({ id }: Person) {
    if (exactMatch && exactMatch.id !== id) send(() => commandClient.mergePersons(id, exactMatch.id));
    else send(() => commandClient.renamePerson(id, typedName));
  }

  function onKeyDown(event: KeyboardEvent) {
    if (event.key === 'Escape' || event.target === field.current) event.stopPropagation();
    if (event.key === 'Escape') onClose();
  }

  return (
    <fieldset
      aria-label={t('faces.assignTitle')}
      disabled={busy}
      onClick={(event) => event.stopPropagation()}
      onKeyDown={onKeyDown}
      className={cx(FRAME, 'min-w-0', variant === 'dark' && 'dark scheme-dark')}
    >
      <div className="flex items-center justify-between">
        <span className={CAPTION}>{t('faces.assignTitle')}</span>
        <IconButton size="xs" icon={X} title={t('common.close')} onClick={onClose} />
      </div>
      <div className="flex items-center gap-1.5">
        <TextInput
          ref={field}
          compact
          value={nameText}
          placeholder={t('faces.namePlaceholder')}
          onChange={setNameText}
          onEnter={confirm}
        />
        <IconButton
          variant="primary"
          size="sm"
          icon={Check}
          title={t('faces.assignEnterTitle')}
          disabled={!typedName}
          onClick={confirm}
        />
      </div>
      {typedName && !exactMatch && (
        <Button size="xs" tone="indigo" icon={Plus} className={WIDE_BUTTON} onClick={confirm}>
          {t('faces.createForFace', { name: typedName })}
        </Button>
      )}
      {groupToName && (
        <Button size="xs" tone="emerald" icon={Users} className={WIDE_BUTTON} onClick={() => nameGroup(groupToName)}>
          {t('faces.renameWholeGroup', groupToName.face_count, { name: typedName })}
        </Button>
      )}
      <Suggestions persons={suggestions} currentId={face.person_id} onChoose={choose} />
      {error && (
        <p role="alert" className="text-[11px] wrap-anywhere text-rose-600 dark:text-rose-400">
          {error}
        </p>
      )}
      <div className={cx('flex', DIVIDED)}>
        {offerSplit && (
          <Button
            variant="ghost"
            size="xs"
            icon={Scissors}
            onClick={() => send(() => commandClient.splitFaceToNewPerson(face.id))}
          >
            {t('inspector.split')}
          </Button>
        )}
        <Button
          size="xs"
          tone="rose"
          icon={Trash2}
          title={t('faces.dismissTitle')}
          className="ml-auto"
          onClick={() => send(() => commandClient.dismissFace(face.id))}
        >
          {t('faces.dismiss')}
        </Button>
      </div>
    </fieldset>
  );
}
