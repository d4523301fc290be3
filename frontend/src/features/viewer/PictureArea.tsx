import { Check, ChevronLeft, ChevronRight, CircleAlert } from 'lucide-react';
import { CropBar } from '@/features/editor/CropBar';
import type { Toast } from '@/features/editor/useSaveCopy';
import { FacesStatus } from '@/features/faces/overlayControls';
import { UniversalVideoPlayer } from '@/features/video/UniversalVideoPlayer';
import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { FOCUS_RING } from '@/ui/styles';
import { PhotoStage } from './PhotoStage';
import type { Viewer } from './useViewer';

function StepButton({ viewer, by }: { viewer: Viewer; by: -1 | 1 }) {
  const { t } = useI18n();
  if (!viewer.canStep(by)) return null;
  const Icon = by < 0 ? ChevronLeft : ChevronRight;
  return (
    <button
      type="button"
      aria-label={t(by < 0 ? 'lightbox.previous' : 'lightbox.next')}
      onClick={() => viewer.step(by)}
      className={cx(
        'absolute top-1/2 -translate-y-1/2 cursor-pointer rounded-full border border-white/15 bg-black/55 p-3 transition hover:bg-stone-700',
        FOCUS_RING,
        by < 0 ? 'left-4' : 'right-4',
      )}
    >
      <Icon size={20} />
    </button>
  );
}

function ToastMessage({ kind, text }: Toast) {
  const Icon = kind === 'ok' ? Check : CircleAlert;
  return (
    <div
      role={kind === 'ok' ? 'status' : 'alert'}
      className={cx(
        'pointer-events-none absolute inset-x-0 top-4 z-20 mx-auto flex w-fit max-w-[80%] items-center gap-2 rounded-xl px-4 py-2.5 text-[12px] font-medium text-white shadow-xl',
        kind === 'ok' ? 'bg-emerald-600' : 'bg-rose-600',
      )}
    >
      <Icon size={15} className="shrink-0" />
      {text}
    </div>
  );
}

/** The photo or the video, and all that floats above it. */
export function PictureArea({ viewer }: { viewer: Viewer }) {
  const { editor } = viewer;
  const { leaving } = viewer.display;
  return (
    <div className="relative min-w-0 flex-1">
      {viewer.isPhoto ? (
        <PhotoStage viewer={viewer} />
      ) : (
        <div className="absolute inset-0 p-6">
          <UniversalVideoPlayer
            asset={viewer.asset}
            autoPlay
            suspendShortcuts={viewer.suspendShortcuts}
            initialStartSec={viewer.initialVideoStartSec}
            showConverterButton={viewer.archiveConverterEnabled}
            onOpenConverter={viewer.onOpenConverter}
          />
        </div>
      )}
      {leaving && (
        <img
          key={leaving.assetId}
          src={leaving.src}
          alt=""
          className="lightbox-exit-fade pointer-events-none absolute inset-0 size-full object-scale-down p-[24px]"
        />
      )}
      <StepButton viewer={viewer} by={-1} />
      <StepButton viewer={viewer} by={1} />
      {editor.cropMode && <CropBar editor={editor} zoomed={viewer.zoom.zoomed} />}
      {editor.toast ? <ToastMessage {...editor.toast} /> : <FacesStatus overlay={viewer.faces} />}
    </div>
  );
}
