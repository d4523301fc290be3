import { ChevronsLeftRight } from 'lucide-react';
import { useEffect, useRef, useState, type MouseEvent } from 'react';
import type { ImageAdjustments } from '@/client/requests';
import { pointIn, type Size } from '@/features/viewer/geometry';
import { useDrag } from '@/features/viewer/useDrag';
import type { Picture } from '@/features/viewer/usePicture';
import { useI18n } from '@/i18n/I18nProvider';
import { clamp } from '@/ui/clamp';
import { useStableCallback } from '@/ui/useStableCallback';
import { filterChain, SHARPEN_FILTER, sharpenKernel, WARMTH_FILTER, warmthMatrix } from './previewFilters';
import { rotationTransform, turnedSize } from './rotation';
import type { Editor } from './useEditor';

const FILTER_PAUSE_MS = 40;
const SPLIT_LABEL = 'absolute top-3 rounded-full bg-black/70 px-2.5 py-0.5 text-[11px] font-medium';

/** Filtering a large photo takes several frames. The pause lets a slider move in between, and skips its steps. */
function useCoalesced<Value>(value: Value): Value {
  const [shown, setShown] = useState(value);
  const catchUp = useStableCallback(() => setShown(value));
  const behind = shown !== value;
  useEffect(() => {
    if (!behind) return;
    const timer = setTimeout(catchUp, FILTER_PAUSE_MS);
    return () => clearTimeout(timer);
  }, [behind, shown, catchUp]);
  return shown;
}

function FilterDefinitions({ look }: { look: ImageAdjustments }) {
  return (
    <svg aria-hidden className="absolute size-0">
      <filter id={WARMTH_FILTER} colorInterpolationFilters="sRGB">
        <feColorMatrix type="matrix" values={warmthMatrix(look)} />
      </filter>
      <filter id={SHARPEN_FILTER} colorInterpolationFilters="sRGB">
        <feConvolveMatrix order="3" kernelMatrix={sharpenKernel(look)} preserveAlpha="true" edgeMode="duplicate" />
      </filter>
    </svg>
  );
}

/** The picture as it was, left of a divider that can be dragged. */
function BeforeAndAfter({ src, editor: { splitPercent, setSplitPercent } }: { src: string; editor: Editor }) {
  const { t } = useI18n();
  const cover = useRef<HTMLDivElement>(null);
  const drag = useDrag();

  function dragDivider(press: MouseEvent) {
    press.stopPropagation();
    drag((move) => setSplitPercent(clamp(pointIn(cover.current!.getBoundingClientRect(), move).x * 100, 2, 98)));
  }

  return (
    <div ref={cover} className="absolute inset-0">
      <img
        src={src}
        alt=""
        draggable={false}
        className="size-full bg-black object-contain"
        style={{ clipPath: `inset(0 ${100 - splitPercent}% 0 0)` }}
      />
      <span className={`${SPLIT_LABEL} left-3`}>{t('lightbox.original')}</span>
      <span className={`${SPLIT_LABEL} right-3`}>{t('lightbox.edited')}</span>
      <div
        role="separator"
        aria-orientation="vertical"
        onMouseDown={dragDivider}
        className="absolute inset-y-0 z-10 flex w-9 -translate-x-1/2 cursor-ew-resize items-center justify-center"
        style={{ left: `${splitPercent}%` }}
      >
        <span className="absolute inset-y-0 w-0.5 bg-white" />
        <span className="relative rounded-full bg-white p-1.5 text-stone-900 shadow-lg">
          <ChevronsLeftRight size={16} />
        </span>
      </div>
    </div>
  );
}

/** The picture with the adjustments previewed on it, filling a frame of this size. */
export function EditedPicture({ picture, frame, editor }: { picture: Picture; frame: Size; editor: Editor }) {
  const { rotation_deg } = editor.adjustments;
  const look = useCoalesced(editor.adjustments);
  const { w, h } = turnedSize(frame, rotation_deg);
  return (
    <div className="absolute inset-0 overflow-hidden">
      <FilterDefinitions look={look} />
      <img
        src={picture.src}
        alt={picture.alt}
        draggable={false}
        className="absolute max-w-none"
        style={{
          left: (frame.w - w) / 2,
          top: (frame.h - h) / 2,
          width: w,
          height: h,
          transform: rotationTransform(picture, rotation_deg),
          filter: editor.comparing ? undefined : filterChain(look),
        }}
      />
      {editor.panelOpen && editor.split && editor.edited && <BeforeAndAfter src={picture.src} editor={editor} />}
    </div>
  );
}
