import { useLayoutEffect, useRef, type CSSProperties, type MouseEvent } from 'react';
import type { Face } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { FOCUS_RING } from '@/ui/styles';
import { FaceAssignPopover } from './FaceAssignPopover';
import type { FacesOverlay } from './useFacesOverlay';

const SMALLEST_SIDE = 0.02;
/** Beyond these fractions of the picture there is no room, and the other side of the box is used. */
const LABEL_LIMIT = 0.88;
const POPOVER_LIMIT = 0.62;
const GAP = 8;

const LOOKS = {
  named: { box: 'border-emerald-400', label: 'bg-emerald-600 text-white' },
  unnamed: { box: 'border-dashed border-amber-400', label: 'bg-amber-400 text-stone-900' },
  selected: { box: 'border-indigo-400 bg-indigo-400/15', label: 'bg-indigo-600 text-white' },
};

const percent = (fraction: number) => `${fraction * 100}%`;

function FaceBox({ face, overlay }: { face: Face; overlay: FacesOverlay }) {
  const { t } = useI18n();
  const [x1, y1, x2, y2] = face.bbox;
  const selected = overlay.selected === face;
  const restingLook = face.person_name ? LOOKS.named : LOOKS.unnamed;
  const look = selected ? LOOKS.selected : restingLook;

  function toggle(click: MouseEvent) {
    click.stopPropagation();
    overlay.toggleSelected(face.id);
  }

  return (
    <button
      type="button"
      data-face-ui
      aria-pressed={selected}
      onClick={toggle}
      className={cx('absolute cursor-pointer rounded-lg border-2', FOCUS_RING, look.box)}
      style={{
        left: percent(x1),
        top: percent(y1),
        width: percent(Math.max(x2 - x1, SMALLEST_SIDE)),
        height: percent(Math.max(y2 - y1, SMALLEST_SIDE)),
      }}
    >
      <span
        className={cx(
          'absolute left-1/2 max-w-56 -translate-x-1/2 truncate rounded-full px-2.5 py-0.5 text-[11px] font-semibold shadow',
          y2 > LABEL_LIMIT ? 'bottom-full mb-1.5' : 'top-full mt-1.5',
          look.label,
        )}
      >
        {face.person_name || t('faces.whoIsThis')}
      </span>
    </button>
  );
}

function popoverPlace([x1, y1, x2, y2]: Face['bbox']): CSSProperties {
  return {
    ...(y2 > POPOVER_LIMIT ? { bottom: percent(1 - y1), marginBottom: GAP } : { top: percent(y2), marginTop: 4 * GAP }),
    ...(x1 > POPOVER_LIMIT ? { right: percent(1 - x2) } : { left: percent(x1) }),
  };
}

/** Where there is no room above or below a face, the popover rather covers a part of it than leaves the window. */
function useKeptInside(area: HTMLElement | null) {
  const ref = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const popover = ref.current;
    if (!popover || !area) return;
    const place = () => {
      popover.style.translate = '';
      const room = area.getBoundingClientRect();
      const { top, bottom } = popover.getBoundingClientRect();
      const shift = Math.max(room.top + GAP - top, Math.min(room.bottom - GAP - bottom, 0));
      popover.style.translate = `0 ${shift}px`;
    };
    // Before the name field takes the focus, which would scroll the picture to reach it.
    place();
    const observer = new ResizeObserver(place);
    for (const element of [popover, area]) observer.observe(element);
    return () => observer.disconnect();
  }, [area]);
  return ref;
}

interface Props {
  overlay: FacesOverlay;
  /** The scrolling area around the picture. */
  area: HTMLElement | null;
}

function PlacedPopover({ face, overlay, area }: Props & { face: Face }) {
  return (
    <div ref={useKeptInside(area)} data-face-ui className="absolute z-10" style={popoverPlace(face.bbox)}>
      <FaceAssignPopover
        variant="dark"
        face={face}
        persons={overlay.persons}
        onAssigned={overlay.afterAssignment}
        onClose={overlay.deselect}
      />
    </div>
  );
}

/** A box around each face, for a positioned element of the picture's size. */
export function FaceBoxes({ overlay, area }: Props) {
  const { selected } = overlay;
  return (
    <>
      {overlay.faces.map((face) => (
        <FaceBox key={face.id} face={face} overlay={overlay} />
      ))}
      {selected && <PlacedPopover key={selected.id} face={selected} overlay={overlay} area={area} />}
    </>
  );
}
