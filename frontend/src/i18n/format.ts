const NO_DATE = '—';
const BYTE_UNITS = ['KB', 'MB', 'GB', 'TB'];

export const twoDigits = (value: number) => String(value).padStart(2, '0');

/** The local day as "2024-05-06", in every language. */
export const formatIsoDay = (date: Date) =>
  `${date.getFullYear()}-${twoDigits(date.getMonth() + 1)}-${twoDigits(date.getDate())}`;

/** "0:07", "12:34" or "1:02:05"; empty when there is no duration. */
export function formatDuration(seconds: number | null | undefined): string {
  if (!seconds || !Number.isFinite(seconds)) return '';
  const whole = Math.max(0, Math.floor(seconds));
  const hours = Math.floor(whole / 3600);
  const minutes = Math.floor((whole % 3600) / 60);
  return `${hours > 0 ? `${hours}:${twoDigits(minutes)}` : minutes}:${twoDigits(whole % 60)}`;
}

/** "1023 B", "1.5 KB" or "150 KB", the same in every language. */
export function formatBytes(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  let value = bytes / 1024;
  let unit = 0;
  for (; value >= 1024 && unit < BYTE_UNITS.length - 1; unit++) value /= 1024;
  return `${value.toFixed(value >= 100 ? 0 : 1)} ${BYTE_UNITS[unit]}`;
}

/** Making an `Intl` formatter costs far more than using one, so each is made once, on first use. */
function dateFormatter(locale: string, options: Intl.DateTimeFormatOptions) {
  let formatter: Intl.DateTimeFormat | undefined;
  return (date: Date) =>
    Number.isNaN(date.getTime()) ? NO_DATE : (formatter ??= new Intl.DateTimeFormat(locale, options)).format(date);
}

/**
 * The formatters of one locale. A catalog time is the wall clock where it was taken, kept in seconds as if it were UTC,
 * so it is shown in UTC: as it was read, whatever this machine's zone.
 */
export function formattersFor(locale: string) {
  const number = new Intl.NumberFormat(locale);
  const numericDate = { day: '2-digit', month: '2-digit', year: 'numeric', timeZone: 'UTC' } as const;

  function catalogTime(options: Intl.DateTimeFormatOptions) {
    const format = dateFormatter(locale, options);
    return (seconds: number | null | undefined) => (seconds ? format(new Date(seconds * 1000)) : NO_DATE);
  }

  function monthName(length: 'short' | 'long', tidy: (name: string) => string) {
    const format = dateFormatter(locale, { month: length });
    return (month: number) => (month >= 1 && month <= 12 ? tidy(format(new Date(2024, month - 1, 15))) : '');
  }

  return {
    formatNumber: (value: number) => number.format(value),
    formatDate: catalogTime(numericDate),
    formatDateTime: catalogTime({ ...numericDate, hour: '2-digit', minute: '2-digit' }),
    formatMonthShort: monthName('short', (name) => name.replace(/\.$/, '')),
    formatMonthLong: monthName('long', (name) => name.charAt(0).toUpperCase() + name.slice(1)),
    formatDayMonth: dateFormatter(locale, { day: 'numeric', month: 'long' }),
  };
}

export type FormatNumber = (value: number) => string;
