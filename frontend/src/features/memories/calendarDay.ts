/** A day of the calendar without a year. */
export interface CalendarDay {
  month: number;
  day: number;
}

/** A leap year, so that 29 February can be chosen. */
const REFERENCE_YEAR = 2024;

const dayOf = (date: Date): CalendarDay => ({ month: date.getMonth() + 1, day: date.getDate() });

export const today = () => dayOf(new Date());

export const referenceDate = ({ month, day }: CalendarDay) => new Date(REFERENCE_YEAR, month - 1, day);

export const daysInReferenceMonth = (month: number) => referenceDate({ month: month + 1, day: 0 }).getDate();

export const stepDay = ({ month, day }: CalendarDay, step: -1 | 1) => dayOf(referenceDate({ month, day: day + step }));

export function withMonth({ day }: CalendarDay, month: number): CalendarDay {
  return { month, day: Math.min(day, daysInReferenceMonth(month)) };
}
