import { useState } from 'react';
import { commandClient } from '@/client/commandClient';
import { FACE_MODEL_ID, type AiJobProgress, type AiStatus, type Person } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { ignoreFailure } from '@/ui/useRequest';

export interface PeopleProps {
  /** Hidden ones too. */
  persons: Person[];
  aiStatus: AiStatus | null;
  aiJob: AiJobProgress;
  onFilterByPersons: (ids: number[]) => void;
  /** Reloads the AI status, the job's progress and the persons. */
  onRefresh: () => void;
}

/** The view's two banners, and the commands of its header that report to them. */
function useRecognition({ onRefresh }: PeopleProps) {
  const { t } = useI18n();
  const [error, setError] = useState('');
  const [info, setInfo] = useState('');
  const [matching, setMatching] = useState(false);
  const attempt = (work: Promise<unknown>) => void work.catch((failure) => setError(String(failure)));

  async function matchUnnamed() {
    setError('');
    setInfo('');
    setMatching(true);
    const moved = await commandClient.reclusterUnnamedFaces().finally(() => setMatching(false));
    if (moved > 1) setInfo(t('faces.reclusterMany', moved));
    else setInfo(t(moved === 1 ? 'faces.reclusterOne' : 'faces.reclusterNone'));
    onRefresh();
  }

  async function importModels() {
    const folder = await commandClient.pickDirectory(t('dialog.pickFolder'));
    if (!folder) return;
    if ((await commandClient.importAiModelsFromDir(folder)) === 0) return setError(t('people.errNoModels'));
    setError('');
    onRefresh();
  }

  return {
    error,
    setError,
    info,
    setInfo,
    matching,
    attempt,
    matchUnnamed: () => attempt(matchUnnamed()),
    scanFaces: () => attempt(commandClient.startAiIndexing('faces')),
    downloadModels: () => attempt(commandClient.downloadAiModel(FACE_MODEL_ID)),
    importModels: () => attempt(importModels()),
  };
}

/** All that the header, the bars and the cards of the people view share. */
export function usePeople(props: PeopleProps) {
  const { persons, onRefresh, onFilterByPersons } = props;
  const recognition = useRecognition(props);
  const [chosenIds, setChosenIds] = useState<number[]>([]);
  const [editor, setEditor] = useState<{ personId: number; text: string } | null>(null);
  const [mergeSourceId, setMergeSourceId] = useState<number | null>(null);

  // A merge or a re-clustering can take a person away, and a filter on that one would find nothing.
  const selectedIds = chosenIds.filter((id) => persons.some((person) => person.id === id));
  const mergeSource = persons.find((person) => person.id === mergeSourceId);

  const closeEditor = () => setEditor(null);
  const endMerge = () => setMergeSourceId(null);

  return {
    ...props,
    ...recognition,
    selectedIds,
    toggleSelected: ({ id }: Person) =>
      setChosenIds(selectedIds.includes(id) ? selectedIds.filter((other) => other !== id) : [...selectedIds, id]),
    clearSelection: () => setChosenIds([]),

    editor,
    editName: (person: Person, text = person.name ?? '') => setEditor({ personId: person.id, text }),
    closeEditor,
    commitName() {
      if (!editor) return;
      recognition.attempt(commandClient.renamePerson(editor.personId, editor.text).then(closeEditor).then(onRefresh));
    },

    mergeSource,
    startMerge: (person: Person) => setMergeSourceId(person.id),
    endMerge,

    toggleHidden: ({ id, is_hidden }: Person) =>
      void commandClient.setPersonHidden(id, !is_hidden).then(onRefresh, ignoreFailure),

    /** A click on a person's card. */
    choose({ id }: Person) {
      if (!mergeSource) onFilterByPersons([id]);
      else if (mergeSource.id === id) endMerge();
      else recognition.attempt(commandClient.mergePersons(mergeSource.id, id).then(endMerge).then(onRefresh));
    },
  };
}

export type People = ReturnType<typeof usePeople>;
