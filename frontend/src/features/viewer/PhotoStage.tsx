import { ImageOff } from 'lucide-react';
import { useEffect } from 'react';
import { CropOverlay } from '@/features/editor/CropOverlay';
import { EditedPicture } from '@/features/editor/EditedPicture';
import { isRotated } from '@/features/editor/rotation';
import { FaceBoxes } from '@/features/faces/FaceBoxes';
import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { visiblePart } from './geometry';
import { usePan } from './usePan';
import type { Viewer } from './useViewer';

/** Without a selection, the crop is what the area shows. */
function useVisibleAreaTracking({ zoom, editor }: Viewer) {
  const { area, frame } = zoom;
  const { cropMode, setVisibleArea } = editor;
  useEffect(() => {
    if (!cropMode || !area || !frame) return;
    const measure = () => setVisibleArea(visiblePart(frame.getBoundingClientRect(), area.getBoundingClientRect()));
    const observer = new ResizeObserver(measure);
    observer.observe(area);
    observer.observe(frame);
    area.addEventListener('scroll', measure);
    return () => {
      observer.disconnect();
      area.removeEventListener('scroll', measure);
    };
  }, [cropMode, area, frame, setVisibleArea]);
}

/** The boxes fit only the asset's own picture, as it is stored. */
function showsFaces({ faces, editor, display, asset }: Viewer) {
  const fits = display.picture?.assetId === asset.id && !isRotated(editor.adjustments.rotation_deg);
  return faces.shown && fits && !editor.cropMode;
}

function NoPicture({ failed }: { failed: boolean }) {
  const { t } = useI18n();
  return (
    <p className="m-auto flex flex-col items-center gap-3 text-sm text-stone-400">
      {failed && <ImageOff size={32} />}
      {t(failed ? 'lightbox.noPreview' : 'lightbox.loadingPreview')}
    </p>
  );
}

/** The scrolling area, and in it the frame that holds the picture and its overlays. */
export function PhotoStage({ viewer }: { viewer: Viewer }) {
  const { zoom, editor, faces } = viewer;
  const { picture, animate, settled } = viewer.display;
  const { setArea, setFrame, size } = zoom;
  const { panning, listeners } = usePan(zoom, editor.cropMode);
  useVisibleAreaTracking(viewer);

  const restingCursor = zoom.zoomed ? 'cursor-grab' : 'cursor-zoom-in';
  return (
    <div
      ref={setArea}
      {...listeners}
      onClick={faces.deselect}
      className="absolute inset-0 overflow-auto [&::-webkit-scrollbar]:hidden"
    >
      <div className="flex min-h-full w-max min-w-full p-6">
        {picture && size ? (
          <div
            key={picture.assetId}
            ref={setFrame}
            data-picture-frame
            onClick={(click) => editor.cropMode || editor.split || faces.selected || zoom.toggle(click)}
            className={cx(
              'relative m-auto shrink-0',
              animate && 'lightbox-enter-fade',
              panning ? 'cursor-grabbing' : restingCursor,
            )}
            style={{ width: size.w, height: size.h }}
          >
            <EditedPicture picture={picture} frame={size} editor={editor} />
            {editor.cropMode && <CropOverlay editor={editor} />}
            {showsFaces(viewer) && <FaceBoxes overlay={faces} area={zoom.area} />}
          </div>
        ) : (
          <NoPicture failed={settled} />
        )}
      </div>
    </div>
  );
}
