import { Users } from 'lucide-react';
import { memo, useMemo, useState } from 'react';
import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { Checkbox } from '@/ui/fields';
import { CAPTION, MUTED_TEXT } from '@/ui/styles';
import { PeopleBars } from './PeopleBars';
import { PeopleGrid } from './PeopleGrid';
import { PeopleHeader } from './PeopleHeader';
import { usePeople, type PeopleProps } from './usePeople';

function NobodyYet() {
  const { t } = useI18n();
  return (
    <div className="flex flex-col items-center gap-1.5 py-20 text-center">
      <Users size={36} className="mb-2 text-stone-300 dark:text-stone-600" />
      <p className="text-sm font-semibold">{t('people.noneFound')}</p>
      <p className={cx('text-[12px]', MUTED_TEXT)}>{t('settings.aiOfflineDesc')}</p>
    </div>
  );
}

/** Every person as a card, under the controls of the face recognition. */
export const PeopleView = memo(function PeopleView(props: PeopleProps) {
  const { t, formatNumber } = useI18n();
  const people = usePeople(props);
  const [scroller, setScroller] = useState<HTMLElement | null>(null);
  const [showHidden, setShowHidden] = useState(false);
  const visible = useMemo(
    () => props.persons.filter((person) => showHidden || !person.is_hidden),
    [props.persons, showHidden],
  );

  return (
    <div ref={setScroller} className="relative min-h-0 flex-1 overflow-y-auto p-6">
      <div className="space-y-4">
        <PeopleHeader people={people} />
        <PeopleBars people={people} />
        <div className="flex items-center justify-between">
          <h3 className={CAPTION}>{t('people.recognizedCount', { count: formatNumber(visible.length) })}</h3>
          <Checkbox label={t('people.showHidden')} checked={showHidden} onChange={setShowHidden} />
        </div>
        {visible.length > 0 ? <PeopleGrid persons={visible} people={people} scroller={scroller} /> : <NobodyYet />}
      </div>
    </div>
  );
});
