import type { BatchUpdateDateRequest } from '@/client/requests';
import { formatIsoDay, twoDigits } from '@/i18n/format';

/** The date tab's fields, as typed. */
export interface DateEdit {
  mode: BatchUpdateDateRequest['mode'];
  days: string;
  hours: string;
  minutes: string;
  /** In the catalog's clock, as "2024-07-05T09:03". */
  fixedDate: string;
  updateFileMtime: boolean;
}

/** Scans of old prints are dated long before 1970; 0 is no date. */
const FIRST_YEAR = 1800;
const LAST_YEAR = 2100;

/**
 * The value of a date-time input for a catalog time, or for now by this machine's clock when there is none. A catalog
 * time is the wall clock where it was taken, kept as if it were UTC.
 */
export function formatDateTimeLocal(seconds: number): string {
  if (seconds !== 0) return new Date(seconds * 1000).toISOString().slice(0, 'yyyy-mm-ddThh:mm'.length);
  const now = new Date();
  return `${formatIsoDay(now)}T${twoDigits(now.getHours())}:${twoDigits(now.getMinutes())}`;
}

export function initialDateEdit(takenAt: number): DateEdit {
  const fixedDate = formatDateTimeLocal(takenAt);
  return { mode: 'shift', days: '0', hours: '0', minutes: '0', fixedDate, updateFileMtime: true };
}

const wholeNumber = (text: string) => Math.trunc(Number(text)) || 0;

export const shiftSeconds = ({ days, hours, minutes }: DateEdit) =>
  wholeNumber(days) * 86_400 + wholeNumber(hours) * 3600 + wholeNumber(minutes) * 60;

/** Null while the field holds no valid date. */
function fixedEpoch({ fixedDate }: DateEdit): number | null {
  // Read in the catalog's clock: "Z" makes the input's text a time in UTC.
  const date = new Date(`${fixedDate}Z`);
  const year = date.getUTCFullYear();
  if (Number.isNaN(date.getTime()) || year < FIRST_YEAR || year > LAST_YEAR) return null;
  return Math.floor(date.getTime() / 1000);
}

/** What would become of a capture time. */
export const previewTime = (edit: DateEdit, takenAt: number) =>
  edit.mode === 'shift' ? takenAt + shiftSeconds(edit) : (fixedEpoch(edit) ?? takenAt);

/** The request, or the key of the text that says why there is none. */
export function dateRequest(edit: DateEdit, asset_ids: number[]) {
  const offset_seconds = edit.mode === 'shift' ? shiftSeconds(edit) : null;
  const fixed_epoch = edit.mode === 'set' ? (fixedEpoch(edit) ?? 0) : null;
  if (offset_seconds === 0) return 'meta.errZeroOffset';
  if (fixed_epoch === 0) return 'meta.errInvalidDate';
  return { asset_ids, mode: edit.mode, offset_seconds, fixed_epoch, update_file_mtime: edit.updateFileMtime };
}
