import { CalendarDays, Clock } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { ChoiceCards } from '@/ui/ChoiceCards';
import { cx } from '@/ui/cx';
import { Checkbox, Field, TextInput } from '@/ui/fields';
import { CARD, MUTED_TEXT } from '@/ui/styles';
import { previewTime, type DateEdit } from './dateEdit';

const QUICK_HOURS = ['-2', '-1', '+1', '+2'];
const SHIFT_UNITS = ['days', 'hours', 'minutes'] as const;

interface Props {
  edit: DateEdit;
  onChange: (change: Partial<DateEdit>) => void;
}

function ShiftFields({ edit, onChange }: Props) {
  const { t } = useI18n();
  return (
    <>
      <div className="grid grid-cols-4 gap-2">
        {QUICK_HOURS.map((hours) => (
          <Button
            key={hours}
            size="sm"
            onClick={() => onChange({ days: '0', hours: String(Number(hours)), minutes: '0' })}
          >
            {hours} {t('meta.hourShort')}
          </Button>
        ))}
      </div>
      <div className="grid grid-cols-3 gap-3">
        {SHIFT_UNITS.map((unit) => (
          <Field key={unit} label={t(`meta.${unit}`)}>
            <TextInput type="number" value={edit[unit]} onChange={(text) => onChange({ [unit]: text })} />
          </Field>
        ))}
      </div>
    </>
  );
}

export function DateTab({ edit, firstTakenAt, onChange }: Props & { firstTakenAt: number }) {
  const { t, formatDateTime } = useI18n();
  return (
    <>
      <ChoiceCards<DateEdit['mode']>
        value={edit.mode}
        onChange={(mode) => onChange({ mode })}
        choices={[
          { value: 'shift', icon: Clock, label: t('meta.modeShift'), description: t('meta.modeShiftDesc') },
          { value: 'set', icon: CalendarDays, label: t('meta.modeSet'), description: t('meta.modeSetDesc') },
        ]}
      />
      {edit.mode === 'shift' ? (
        <ShiftFields edit={edit} onChange={onChange} />
      ) : (
        <Field label={t('meta.newDateTime')}>
          <TextInput type="datetime-local" value={edit.fixedDate} onChange={(fixedDate) => onChange({ fixedDate })} />
        </Field>
      )}
      {firstTakenAt !== 0 && (
        <p className={cx(CARD, 'flex flex-wrap justify-between gap-x-3 px-3.5 py-2.5 text-[12px]')}>
          <span className={MUTED_TEXT}>{t('meta.previewFirst')}</span>
          <span className="font-medium tabular-nums">
            {formatDateTime(firstTakenAt)} → {formatDateTime(previewTime(edit, firstTakenAt))}
          </span>
        </p>
      )}
      <Checkbox
        label={t('meta.updateFileMtime')}
        checked={edit.updateFileMtime}
        onChange={(updateFileMtime) => onChange({ updateFileMtime })}
      />
    </>
  );
}
