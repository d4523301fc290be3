import { useEffect, useRef } from 'react';
import { printPage } from '@/client/bridge';
import type { Asset } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { useRequest } from '@/ui/useRequest';
import { mountSheet, removeSheet } from './sheetDocument';
import type { SheetOptions } from './sheetLayout';
import { sheetPictures } from './sheetPictures';

/** Prints a contact sheet. Unmounting gives up one that is still being prepared. */
export function useSheetPrinting() {
  const { formatDate } = useI18n();
  const { busy, error, run } = useRequest();
  const preparation = useRef<AbortController>(null);
  useEffect(() => () => preparation.current?.abort(), []);

  function captionOf({ file_name, taken_at_epoch }: Asset, { showFileName, showDate }: SheetOptions) {
    const date = showDate && taken_at_epoch !== 0 && formatDate(taken_at_epoch);
    return [showFileName && file_name, date].filter(Boolean).join(' · ');
  }

  async function printSheet(assets: Asset[], options: SheetOptions) {
    const { signal } = (preparation.current = new AbortController());
    const pictures = await sheetPictures(assets, options, signal);
    const sources = pictures.map((picture) => (picture instanceof Blob ? URL.createObjectURL(picture) : picture));
    try {
      const cells = assets.map((asset, index) => ({
        src: sources[index] ?? null,
        alt: asset.file_name,
        caption: captionOf(asset, options),
      }));
      await mountSheet(cells, options);
      if (!signal.aborted) await printPage(options.orientation);
    } finally {
      removeSheet();
      for (const source of sources) if (source) URL.revokeObjectURL(source);
    }
  }

  return { busy, error, print: (assets: Asset[], options: SheetOptions) => run(() => printSheet(assets, options)) };
}
