import { useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import type { Album } from '@/client/records';
import { isSelfOrDescendant } from '@/ui/folderTree';
import { useStableCallback } from '@/ui/useStableCallback';

/** A press that moves less is a click. */
const DRAG_THRESHOLD = 6;

/** An album's id, the zone for the top level, or nothing. */
export type AlbumDropTarget = number | 'top' | null;

export interface AlbumDragState {
  album: Album;
  x: number;
  y: number;
  target: AlbumDropTarget;
}

function dropTargetAt(x: number, y: number, dragged: Album, albums: Album[]): AlbumDropTarget {
  for (const element of document.elementsFromPoint(x, y)) {
    if (element.getAttribute('data-album-drop-root') === 'true') return 'top';
    const id = Number(element.getAttribute('data-album-drop-id') ?? NaN);
    if (!Number.isNaN(id) && !isSelfOrDescendant(id, dragged.id, albums)) return id;
  }
  return null;
}

/**
 * Dragging albums with the pointer. `onStart` is called once a press has moved far enough to be a drag; `onDrop` for a
 * release over a target, never for a cancelled drag.
 */
export function useAlbumDrag(
  albums: Album[],
  onStart: () => void,
  onDrop: (album: Album, target: number | 'top') => void,
) {
  const [drag, setDrag] = useState<AlbumDragState | null>(null);
  const justDragged = useRef(false);
  const stopListening = useRef(() => {});
  const start = useStableCallback(onStart);
  const drop = useStableCallback(onDrop);
  useEffect(() => () => stopListening.current(), []);

  function onPointerDown(press: ReactPointerEvent, album: Album) {
    if (press.button !== 0 || (press.target as Element).closest('[data-album-action]')) return;
    let running: AlbumDragState | null = null;

    function move({ clientX: x, clientY: y }: PointerEvent) {
      if (!running && Math.hypot(x - press.clientX, y - press.clientY) < DRAG_THRESHOLD) return;
      if (!running) start();
      justDragged.current = true;
      running = { album, x, y, target: dropTargetAt(x, y, album, albums) };
      setDrag(running);
    }

    function end({ type }: PointerEvent) {
      stopListening.current();
      setDrag(null);
      // The click that follows the release still belongs to the drag.
      setTimeout(() => (justDragged.current = false));
      if (type === 'pointerup' && running?.target != null) drop(album, running.target);
    }

    stopListening.current();
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', end);
    window.addEventListener('pointercancel', end);
    stopListening.current = () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', end);
      window.removeEventListener('pointercancel', end);
    };
  }

  return { drag, onPointerDown, wasDragged: () => justDragged.current };
}
