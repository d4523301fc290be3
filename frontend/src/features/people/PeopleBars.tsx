import { Check, CircleAlert, Images, Merge, Users, X, type LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { displayName } from '@/features/faces/personNames';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { TINT, type Tone } from '@/ui/styles';
import type { People } from './usePeople';

function Bar({
  tone,
  icon: Icon,
  text,
  children,
}: {
  tone: Tone;
  icon: LucideIcon;
  text: string;
  children: ReactNode;
}) {
  return (
    <div className={cx('flex items-center gap-2.5 rounded-xl border py-2 pr-2 pl-4 text-[12px]', TINT[tone])}>
      <Icon size={15} className="shrink-0" />
      <span role={tone === 'rose' ? 'alert' : 'status'} className="min-w-0 flex-1 font-medium wrap-break-word">
        {text}
      </span>
      {children}
    </div>
  );
}

/** The selection, the merge in progress and the outcome of the last command, as far as there is any. */
export function PeopleBars({ people }: { people: People }) {
  const { t } = useI18n();
  const { selectedIds, mergeSource, info, error } = people;
  const selectionText =
    selectedIds.length === 1 ? t('people.groupSelectedOne') : t('people.groupSelectedMany', selectedIds.length);
  return (
    <>
      {selectedIds.length > 0 && (
        <Bar tone="indigo" icon={Users} text={selectionText}>
          <Button variant="primary" size="sm" icon={Images} onClick={() => people.onFilterByPersons(selectedIds)}>
            {t('people.showSharedPhotos')}
          </Button>
          <Button variant="ghost" size="sm" onClick={people.clearSelection}>
            {t('status.clearSelection')}
          </Button>
        </Bar>
      )}
      {mergeSource && (
        <Bar
          tone="amber"
          icon={Merge}
          text={t('people.mergeHint', { name: displayName(mergeSource.id, mergeSource.name, t) })}
        >
          <Button size="sm" onClick={people.endMerge}>
            {t('common.cancel')}
          </Button>
        </Bar>
      )}
      {info && (
        <Bar tone="emerald" icon={Check} text={info}>
          <IconButton size="sm" icon={X} title={t('common.close')} onClick={() => people.setInfo('')} />
        </Bar>
      )}
      {error && (
        <Bar tone="rose" icon={CircleAlert} text={error}>
          <IconButton size="sm" icon={X} title={t('common.close')} onClick={() => people.setError('')} />
        </Bar>
      )}
    </>
  );
}
