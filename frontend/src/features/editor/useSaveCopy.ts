import { useEffect, useState } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Asset } from '@/client/records';
import type { SaveCropRequest } from '@/client/requests';
import type { Rect } from '@/features/viewer/geometry';
import { useI18n } from '@/i18n/I18nProvider';
import { useRequest } from '@/ui/useRequest';
import { isFullFrame } from './cropGeometry';

const TOAST_MS = 4200;

export type SaveMode = SaveCropRequest['mode'];
export type SaveFormat = SaveCropRequest['format'];

export interface Toast {
  kind: 'ok' | 'error';
  text: string;
}

interface Copy extends Pick<SaveCropRequest, 'mode' | 'format' | 'adjustments'> {
  asset: Asset;
  rect: Rect;
}

function stemOf(fileName: string): string {
  const dot = fileName.lastIndexOf('.');
  return dot > 0 ? fileName.slice(0, dot) : fileName;
}

/** Saves a cropped or edited copy as a new file, and tells the outcome in a toast. */
export function useSaveCopy() {
  const { t } = useI18n();
  const { busy, run } = useRequest();
  const [toast, setToast] = useState<Toast | null>(null);

  useEffect(() => {
    if (!toast) return;
    const timer = setTimeout(() => setToast(null), TOAST_MS);
    return () => clearTimeout(timer);
  }, [toast]);

  async function save({ asset, rect, mode, format, adjustments }: Copy) {
    if (mode === 'alongside' && asset.read_only)
      return setToast({ kind: 'error', text: t('lightbox.captureReadOnly') });

    const isEdit = isFullFrame(rect) && adjustments !== null;
    let output_path: string | null = null;
    if (mode === 'save_as') {
      const suggestion = `${stemOf(asset.file_name)}_${isEdit ? 'edit' : 'crop'}.${format}`;
      output_path = await commandClient.pickSaveCropPath(suggestion, format, t('lightbox.captureSaveAs'));
      if (!output_path) return;
    }

    const { x, y, w: width, h: height } = rect;
    const request = { asset_id: asset.id, x, y, width, height, mode, format, output_path, adjustments };
    const saved = await commandClient.saveImageCrop(request);
    const facts = { name: saved.file_name, w: saved.width, h: saved.height };
    setToast({ kind: 'ok', text: t(isEdit ? 'lightbox.editSaved' : 'lightbox.captureSaved', facts) });
  }

  const saveCopy = (copy: Copy) =>
    run(() => save(copy).catch((failure) => setToast({ kind: 'error', text: String(failure) })));
  return { saving: busy, toast, saveCopy };
}
