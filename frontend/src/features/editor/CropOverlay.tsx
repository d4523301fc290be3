import { useRef, type MouseEvent } from 'react';
import { pointIn, type Point, type Pointer, type Rect } from '@/features/viewer/geometry';
import { useDrag } from '@/features/viewer/useDrag';
import { drawnRect, HANDLES, movedRect, resizedRect, type Handle } from './cropGeometry';
import type { Editor } from './useEditor';

const percent = (fraction: number) => `${fraction * 100}%`;

/** By its four edges: a rounded width could leave a bright line at the picture's edge. */
const placed = ({ x, y, w, h }: Rect) => ({ inset: [y, 1 - x - w, 1 - y - h, x].map(percent).join(' ') });

function handleStyle(handle: Handle) {
  const along = (start: string, end: string) => percent(0.5 + (+handle.includes(end) - +handle.includes(start)) / 2);
  return { left: along('w', 'e'), top: along('n', 's'), cursor: `${handle}-resize` };
}

/** The four strips around a rectangle. */
function surroundings({ x, y, w, h }: Rect): Rect[] {
  return [
    { x: 0, y: 0, w: 1, h: y },
    { x: 0, y: y + h, w: 1, h: Math.max(0, 1 - y - h) },
    { x: 0, y, w: x, h },
    { x: x + w, y, w: Math.max(0, 1 - x - w), h },
  ];
}

/** Covers the picture in crop mode, for drawing, moving and resizing the selection. */
export function CropOverlay({ editor: { selection, setSelection, visibleArea } }: { editor: Editor }) {
  const overlay = useRef<HTMLDivElement>(null);
  const drag = useDrag();

  /** `select` is given where the gesture began and where it is now. */
  function follow(press: MouseEvent, select: (from: Point, to: Point) => Rect | null) {
    if (press.button !== 0) return;
    press.stopPropagation();
    const pointOf = (pointer: Pointer) => pointIn(overlay.current!.getBoundingClientRect(), pointer);
    const from = pointOf(press);
    drag((move) => {
      const rect = select(from, pointOf(move));
      if (rect) setSelection(rect);
    });
  }

  const offset = (from: Point, to: Point) => ({ x: to.x - from.x, y: to.y - from.y });
  return (
    <div
      ref={overlay}
      data-crop-ui
      className="absolute inset-0 cursor-crosshair"
      onMouseDown={(press) => follow(press, drawnRect)}
    >
      {selection ? (
        <>
          {surroundings(selection).map((strip, index) => (
            <div key={index} className="absolute bg-black/55" style={placed(strip)} />
          ))}
          <div
            className="absolute cursor-move outline-2 -outline-offset-1 outline-amber-400"
            style={placed(selection)}
            onMouseDown={(press) => follow(press, (from, to) => movedRect(selection, offset(from, to)))}
          >
            <div className="absolute inset-x-1/3 inset-y-0 border-x border-white/35" />
            <div className="absolute inset-x-0 inset-y-1/3 border-y border-white/35" />
            {HANDLES.map((handle) => (
              <div
                key={handle}
                data-handle={handle}
                className="absolute size-3.5 -translate-1/2 rounded-xs border border-stone-900 bg-amber-400"
                style={handleStyle(handle)}
                onMouseDown={(press) => follow(press, (from, to) => resizedRect(selection, handle, offset(from, to)))}
              />
            ))}
          </div>
        </>
      ) : (
        <div className="absolute border-2 border-dashed border-amber-400/90" style={placed(visibleArea)} />
      )}
    </div>
  );
}
