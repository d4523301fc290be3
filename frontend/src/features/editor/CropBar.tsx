import { RotateCcw, Scan, X } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { CropSummary, FormatSwitch, SaveButtons } from './saveControls';
import type { Editor } from './useEditor';

export function CropBar({ editor, zoomed }: { editor: Editor; zoomed: boolean }) {
  const { t } = useI18n();
  const { selection, setSelection } = editor;
  return (
    <div className="absolute inset-x-4 bottom-10 z-10 mx-auto flex w-fit flex-wrap items-center justify-center gap-2.5 rounded-2xl border border-white/15 bg-zinc-900/95 py-2 pr-2 pl-4 shadow-2xl">
      <CropSummary editor={editor} />
      {selection && (
        <IconButton size="sm" icon={RotateCcw} title={t('lightbox.captureReset')} onClick={() => setSelection(null)} />
      )}
      {!selection && zoomed && (
        <Button size="sm" icon={Scan} onClick={() => setSelection(editor.visibleArea)}>
          {t('lightbox.captureUseViewport')}
        </Button>
      )}
      {!editor.panelOpen && <FormatSwitch editor={editor} />}
      {!editor.panelOpen && <SaveButtons editor={editor} />}
      <IconButton size="sm" icon={X} title={t('common.close')} onClick={editor.toggleCrop} />
    </div>
  );
}
