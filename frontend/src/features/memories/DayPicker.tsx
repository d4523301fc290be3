import { ChevronLeft, ChevronRight } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { IconButton, LinkButton } from '@/ui/Button';
import { Select } from '@/ui/fields';
import { daysInReferenceMonth, stepDay, today, withMonth, type CalendarDay } from './calendarDay';

function numberedOptions(count: number, labelOf: (value: number) => string) {
  return Array.from({ length: count }, (_, index) => ({ value: index + 1, label: labelOf(index + 1) }));
}

export function DayPicker({ chosen, onChange }: { chosen: CalendarDay; onChange: (day: CalendarDay) => void }) {
  const { t, formatMonthLong } = useI18n();
  const now = today();
  return (
    <>
      <div
        role="group"
        title={t('otd.pickDate')}
        className="flex items-center gap-0.5 rounded-xl border border-subtle p-0.5"
      >
        <IconButton
          size="sm"
          icon={ChevronLeft}
          title={t('otd.prevDay')}
          onClick={() => onChange(stepDay(chosen, -1))}
        />
        <Select
          compact
          aria-label={t('otd.pickDate')}
          value={chosen.day}
          options={numberedOptions(daysInReferenceMonth(chosen.month), (day) => `${day}.`)}
          onChange={(day) => onChange({ ...chosen, day })}
        />
        <Select
          compact
          aria-label={t('otd.pickDate')}
          value={chosen.month}
          options={numberedOptions(12, formatMonthLong)}
          onChange={(month) => onChange(withMonth(chosen, month))}
        />
        <IconButton
          size="sm"
          icon={ChevronRight}
          title={t('otd.nextDay')}
          onClick={() => onChange(stepDay(chosen, 1))}
        />
      </div>
      {(chosen.month !== now.month || chosen.day !== now.day) && (
        <LinkButton onClick={() => onChange(today())}>{t('otd.today')}</LinkButton>
      )}
    </>
  );
}
