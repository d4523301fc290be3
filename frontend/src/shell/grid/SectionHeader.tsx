import { Calendar } from 'lucide-react';
import { memo } from 'react';
import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { Pill } from '@/ui/Pill';
import { MUTED_TEXT } from '@/ui/styles';
import { CheckButton } from './CheckButton';
import { MONTH_HEADER_HEIGHT, YEAR_HEADER_HEIGHT, type HeaderRow } from './gridLayout';

interface Props {
  row: HeaderRow;
  top: number;
  checkedIds: ReadonlySet<number>;
  onToggle: (ids: number[], checked: boolean) => void;
}

/** The heading of a year or a month, with the button that checks all its loaded assets. */
export const SectionHeader = memo(function SectionHeader({ row, top, checkedIds, onToggle }: Props) {
  const { t, formatNumber, formatMonthLong } = useI18n();
  const allChecked = row.ids.every((id) => checkedIds.has(id));
  const count = formatNumber(row.count);
  return (
    <div
      className="group absolute inset-x-0 flex items-end pb-2.5"
      style={{ top, height: row.kind === 'year' ? YEAR_HEADER_HEIGHT : MONTH_HEADER_HEIGHT }}
    >
      <div className="flex flex-1 items-center gap-2.5">
        <CheckButton
          checked={allChecked}
          title={t(allChecked ? 'grid.deselectGroup' : 'grid.selectGroup')}
          idleClassName={cx('border-stone-400 text-stone-400', checkedIds.size > 0 ? 'opacity-70' : 'opacity-0')}
          onClick={() => onToggle(row.ids, !allChecked)}
        />
        {row.kind === 'year' ? (
          <>
            <span className="h-6 w-1 rounded-full bg-linear-to-b from-indigo-500 to-violet-500" />
            <h2 className="text-[22px] leading-none font-bold tracking-tight">{row.year}</h2>
            <Pill>{t('nav.mediaCount', row.count)}</Pill>
          </>
        ) : (
          <>
            <Calendar size={14} className="text-indigo-500 dark:text-indigo-400" />
            <h3 className="font-semibold">{formatMonthLong(row.month)}</h3>
            <span className={`text-[11.5px] tabular-nums ${MUTED_TEXT}`}>{`${row.year} · ${count}`}</span>
          </>
        )}
        <span className="h-px flex-1 bg-subtle" />
      </div>
    </div>
  );
});
