import { useCallback, useRef } from 'react';
import { fillDot, strokePath, useCanvas, type Draw } from '@/features/map/canvas';
import type { Position } from '@/features/map/mercator';
import { traceBorders, traceLand } from '@/features/map/traceWorld';
import { useMapGestures } from '@/features/map/useMapGestures';
import { panned, pixelOf, positionAt, zoomedBy, type View, type Viewport } from '@/features/map/viewport';
import { getWorldGeometry } from '@/features/map/worldGeo';
import { useI18n } from '@/i18n/I18nProvider';

const SIZE = { width: 520, height: 230 };
const MAX_ZOOM = 80;
const MIN_LAND_PIXELS = 0.8;

function drawMiniMap(context: CanvasRenderingContext2D, port: Viewport, pin: Position | null) {
  context.fillStyle = '#cfe3f5';
  context.fillRect(0, 0, port.width, port.height);

  traceLand(context, port, MIN_LAND_PIXELS, getWorldGeometry());
  context.fillStyle = '#f4f2ec';
  context.fill('evenodd');
  strokePath(context, '#7e95ad', 0.85);

  traceBorders(context, port, getWorldGeometry());
  strokePath(context, 'rgba(100,116,139,0.4)', 0.65);

  if (!pin) return;
  fillDot(context, pixelOf(port, pin), 7, '#4f46e5');
  strokePath(context, '#ffffff', 2.5);
}

interface Props {
  view: View;
  pin: Position | null;
  onViewChange: (change: (view: View) => View) => void;
  onPick: (position: Position) => void;
}

export function MiniLocationMap({ view, pin, onViewChange, onPick }: Props) {
  const { t } = useI18n();
  const draw: Draw = useCallback((context) => drawMiniMap(context, { ...view, ...SIZE }, pin), [view, pin]);
  const canvas = useCanvas(SIZE, draw);
  const frame = useRef<HTMLDivElement>(null);
  const gestures = useMapGestures(frame, SIZE, {
    onPan: (travel) => onViewChange((old) => panned({ ...old, ...SIZE }, travel)),
    onZoom: (factor) => onViewChange((old) => zoomedBy(old, factor, MAX_ZOOM)),
    onClick: (pixel) => onPick(positionAt({ ...view, ...SIZE }, pixel)),
  });

  return (
    <div
      ref={frame}
      {...gestures}
      className="relative overflow-hidden rounded-xl ring-1 ring-stone-200 select-none dark:ring-white/10"
    >
      <canvas ref={canvas} style={{ height: SIZE.height }} className="block w-full cursor-crosshair" />
      <p className="pointer-events-none absolute bottom-2 left-2 rounded-md bg-stone-900/65 px-2 py-0.5 text-[10.5px] text-white">
        {t('meta.mapHint')}
      </p>
    </div>
  );
}
