import { useProgress, useShell } from '@/shell/ShellContext';
import { PeopleView } from './PeopleView';

export function PeopleHost() {
  const { library, navigation } = useShell();
  return (
    <PeopleView
      persons={library.persons}
      aiStatus={library.aiStatus}
      aiJob={useProgress('aiJob')}
      onFilterByPersons={navigation.filterByPersons}
      onRefresh={library.reloadLibrary}
    />
  );
}
