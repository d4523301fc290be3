/** What the crop bar and the adjustments panel have in common. */

import { FolderOutput, LoaderCircle, Save } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { SegmentedControl } from '@/ui/SegmentedControl';
import type { Editor } from './useEditor';

const FORMATS = [
  { value: 'jpg', label: 'JPG' },
  { value: 'png', label: 'PNG' },
] as const;

export function CropSummary({ editor: { selection, cropSize } }: { editor: Editor }) {
  const { t } = useI18n();
  return (
    <div className="flex items-center justify-between gap-3 text-[12px] whitespace-nowrap">
      <span className="font-medium text-amber-300">
        {t(selection ? 'lightbox.captureSelection' : 'lightbox.captureViewport')}
      </span>
      {cropSize && <span className="text-stone-200 tabular-nums">{`${cropSize.w} × ${cropSize.h} px`}</span>}
    </div>
  );
}

export function FormatSwitch({ editor }: { editor: Editor }) {
  return <SegmentedControl label="Format" value={editor.format} options={FORMATS} onChange={editor.setFormat} />;
}

export function SaveButtons({ editor: { canSave, saving, readOnly, save } }: { editor: Editor }) {
  const { t } = useI18n();
  return (
    <>
      <Button
        size="sm"
        variant={(canSave || saving) && !readOnly ? 'primary' : 'secondary'}
        tone={readOnly && 'stone'}
        icon={saving ? LoaderCircle : Save}
        title={t(readOnly ? 'lightbox.captureReadOnly' : 'lightbox.captureSaveAlongsideTitle')}
        className={cx(saving && '*:animate-spin', readOnly && 'opacity-60')}
        disabled={!canSave}
        onClick={() => save('alongside')}
      >
        {t(saving ? 'lightbox.captureSaving' : 'lightbox.captureSaveAlongside')}
      </Button>
      <Button
        size="sm"
        icon={FolderOutput}
        title={t('lightbox.captureSaveAsTitle')}
        disabled={!canSave}
        onClick={() => save('save_as')}
      >
        {t('lightbox.captureSaveAs')}
      </Button>
    </>
  );
}
