import type { PaperOrientation } from '@/client/bridge';

export interface SheetOptions {
  /** The grid has this many columns, and as many rows. */
  side: number;
  orientation: PaperOrientation;
  header: string;
  showFileName: boolean;
  showDate: boolean;
}

/** In millimetres: A4 within its margins, a little less high so that a page never runs over. */
export const PAGE_SIZES = {
  portrait: { w: 190, h: 274 },
  landscape: { w: 277, h: 187 },
};

export const pageCount = (pictures: number, side: number) => Math.max(1, Math.ceil(pictures / side ** 2));
