import { useLayoutEffect, useRef } from 'react';
import { useStableCallback } from '@/ui/useStableCallback';
import type { Point, Size } from './viewport';

const MAX_PIXEL_RATIO = 2;

export type Draw = (context: CanvasRenderingContext2D) => void;

/**
 * Paints the canvas that is given the returned ref, in logical pixels, whenever `draw` changes (so it must be
 * memoised). However often that is, it paints once a frame.
 */
export function useCanvas({ width, height }: Size, draw: Draw) {
  const canvas = useRef<HTMLCanvasElement>(null);

  const paint = useStableCallback(() => {
    const context = canvas.current?.getContext('2d');
    if (!context) return;
    const ratio = Math.min(window.devicePixelRatio || 1, MAX_PIXEL_RATIO);
    const bitmap = { width: Math.round(width * ratio), height: Math.round(height * ratio) };
    // Setting a size allocates a new bitmap, even when it is the same.
    if (context.canvas.width !== bitmap.width || context.canvas.height !== bitmap.height) {
      Object.assign(context.canvas, bitmap);
    }
    context.save();
    context.scale(ratio, ratio);
    draw(context);
    context.restore();
  });

  useLayoutEffect(() => {
    const frame = requestAnimationFrame(paint);
    return () => cancelAnimationFrame(frame);
  }, [paint, draw, width, height]);

  return canvas;
}

export function strokePath(context: CanvasRenderingContext2D, colour: string, width: number) {
  context.strokeStyle = colour;
  context.lineWidth = width;
  context.stroke();
}

export function fillDot(context: CanvasRenderingContext2D, { x, y }: Point, radius: number, colour: string) {
  context.beginPath();
  context.arc(x, y, radius, 0, 2 * Math.PI);
  context.fillStyle = colour;
  context.fill();
}
