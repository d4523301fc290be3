import { CalendarHeart, Clapperboard, X } from 'lucide-react';
import { useCallback, useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Asset } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { Pill } from '@/ui/Pill';
import { MUTED_TEXT, TINT } from '@/ui/styles';
import { useAnswer } from '@/ui/useAnswer';
import { referenceDate, today, type CalendarDay } from './calendarDay';
import { DayPicker } from './DayPicker';
import { YearCard, type YearCardActions } from './YearCard';

const WIDENED_DAYS = 3;

interface Props extends YearCardActions {
  /** Changes when the library does. */
  refreshKey: number;
  /** Null stands for all roots. */
  rootIds: number[] | null;
  /** Absent while slideshows are switched off. */
  onStartSlideshow?: (items: Asset[]) => void;
  onClose: () => void;
}

async function fetchMemories({ month, day }: CalendarDay, rootIds: number[] | null) {
  const exact = await commandClient.getOnThisDay(month, day, 0, rootIds);
  if (exact.length > 0) return { groups: exact, widened: false };
  return { groups: await commandClient.getOnThisDay(month, day, WIDENED_DAYS, rootIds), widened: true };
}

/** A strip of what was taken on a day of the calendar in earlier years, or else around that day. */
export function OnThisDayPanel({ refreshKey, rootIds, onStartSlideshow, onClose, ...cardActions }: Props) {
  const { t, formatDayMonth } = useI18n();
  const [chosen, setChosen] = useState(today);
  // As a text, so that an equal list does not load again.
  const rootKey = JSON.stringify(rootIds);
  const request = useCallback(() => fetchMemories(chosen, JSON.parse(rootKey)), [chosen, rootKey]);
  const { value, error } = useAnswer(request, refreshKey);

  const groups = value?.groups ?? [];
  const allItems = groups.flatMap((group) => group.items);
  const date = formatDayMonth(referenceDate(chosen));
  const years = t(groups.length === 1 ? 'otd.yearSingular' : 'otd.yearPlural');

  return (
    <section className="shrink-0 space-y-2.5 border-b border-subtle bg-white/60 px-6 py-3 select-none dark:bg-[#13151c]/75">
      <div className="flex flex-wrap items-center gap-2.5">
        <span className={`flex size-7.5 items-center justify-center rounded-lg border ${TINT.indigo}`}>
          <CalendarHeart size={14} />
        </span>
        <h2 className="text-[13px] font-semibold">
          {t(value?.widened && groups.length > 0 ? 'otd.titleFuzzy' : 'otd.title', { date })}
        </h2>
        {groups.length > 0 && (
          <Pill tone="indigo">{`${groups.length} ${years} · ${allItems.length} ${t('otd.media', allItems.length)}`}</Pill>
        )}
        <DayPicker chosen={chosen} onChange={setChosen} />
        <div className="ml-auto flex items-center gap-1.5">
          {onStartSlideshow && allItems.length > 0 && (
            <Button size="sm" icon={Clapperboard} onClick={() => onStartSlideshow(allItems)}>
              {t('otd.slideshow')}
            </Button>
          )}
          <IconButton size="sm" icon={X} title={t('otd.hide')} onClick={onClose} />
        </div>
      </div>
      {groups.length > 0 ? (
        <div className="flex gap-3 overflow-x-auto pb-1">
          {groups.map((group) => (
            <YearCard key={group.year} group={group} {...cardActions} />
          ))}
        </div>
      ) : (
        (value ?? error) !== undefined && <p className={`text-[12px] ${MUTED_TEXT}`}>{t('otd.emptyDate')}</p>
      )}
    </section>
  );
}
