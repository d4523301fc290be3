import { X, type LucideIcon } from 'lucide-react';
import { useId, useLayoutEffect, useRef, useState, type ReactNode, type RefObject } from 'react';
import { useI18n } from '@/i18n/I18nProvider';
import { IconButton } from './Button';
import { cx } from './cx';
import { useFocusTrap } from './focusTrap';
import { LEVEL, useLayerKeys } from './layerKeys';
import { MUTED_TEXT, TINT, type Tone } from './styles';

interface Props {
  title: ReactNode;
  subtitle?: ReactNode;
  icon: LucideIcon;
  /** The colour of the icon's tile. */
  tone?: Tone;
  /** The id of the title element, where something else refers to it. */
  titleId?: string;
  /** Controls in the header, before the close button. */
  headerActions?: ReactNode;
  /** A strip between the header and the body that does not scroll, such as tabs. */
  toolbar?: ReactNode;
  /** The buttons, aligned right. Give an element `mr-auto` to put it on the left. */
  footer?: ReactNode;
  /** The size of the card. */
  className?: string;
  /** Replaces the body's padding and spacing. */
  bodyClassName?: string;
  level?: number;
  /** While a request runs, the dialog cannot be closed. */
  busy?: boolean;
  closeOnEscape?: boolean;
  closeOnBackdrop?: boolean;
  /** The dialog's other keys, as `useLayerKeys` delivers them. */
  onKey?: (event: KeyboardEvent) => void;
  onClose: () => void;
  children: ReactNode;
}

/**
 * The dialogs that lie above the main screen with no other layer between. While there is one, the screen is blurred
 * (`index.css`): also beneath a dialog whose lower one has closed first, or that took its place in one change.
 */
let dialogsOverScreen = 0;

/** The backdrops of the open dialogs, which let the main screen show through them. */
const dialogBackdrops = new Set<Element>();

/** How many dialogs lie above each layer that is blurred beneath them (`index.css`). */
const dialogsAbove = new Map<Element, number>();

/** The layers that `backdrop` covers: those on lower levels and, on its own level, those before it. */
function layersBeneath(backdrop: HTMLElement, level: number): HTMLElement[] {
  return [...document.querySelectorAll<HTMLElement>('[data-layer]')].filter((layer) => {
    const other = Number(layer.dataset.layer);
    const before = (layer.compareDocumentPosition(backdrop) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0;
    return layer !== backdrop && (other < level || (other === level && before));
  });
}

/**
 * Blurs what lies beneath the dialog where it is painted, as `backdrop-blur-xs` would: once, not for every frame that
 * the dialog draws. The web view works a backdrop filter out anew for each of them, as the dialog scrolls: without a
 * GPU, a long list took four to five times as long a frame as without the filter; and where it does not composite
 * layers, it draws no backdrop filter at all. The screen is blurred wherever only dialogs lie between, which may close
 * in any order; and so is each layer beneath, unless one holds the dialog, which a filter of its own would blur too:
 * then the backdrop filter stays.
 */
function useBlurBeneath(level: number): { ref: RefObject<HTMLDivElement | null>; needsBackdropFilter: boolean } {
  const ref = useRef<HTMLDivElement>(null);
  const [needsBackdropFilter, setNeedsBackdropFilter] = useState(false);
  useLayoutEffect(() => {
    const backdrop = ref.current!;
    const beneath = layersBeneath(backdrop, level);
    dialogBackdrops.add(backdrop);
    if (beneath.some((layer) => layer.contains(backdrop))) {
      setNeedsBackdropFilter(true);
      return () => void dialogBackdrops.delete(backdrop);
    }
    const blursScreen = beneath.every((layer) => dialogBackdrops.has(layer));
    if (blursScreen && dialogsOverScreen++ === 0) document.documentElement.classList.add('dialog-over-screen');
    for (const layer of beneath) {
      const count = dialogsAbove.get(layer) ?? 0;
      dialogsAbove.set(layer, count + 1);
      if (count === 0) layer.classList.add('beneath-dialog');
    }
    return () => {
      dialogBackdrops.delete(backdrop);
      if (blursScreen && --dialogsOverScreen === 0) document.documentElement.classList.remove('dialog-over-screen');
      for (const layer of beneath) {
        const count = dialogsAbove.get(layer)! - 1;
        if (count > 0) {
          dialogsAbove.set(layer, count);
        } else {
          dialogsAbove.delete(layer);
          layer.classList.remove('beneath-dialog');
        }
      }
    };
  }, [level]);
  return { ref, needsBackdropFilter };
}

/** The frame of every dialog. While it is the top layer, no key reaches what lies beneath. */
export function Modal(props: Props) {
  const { icon: Icon, tone = 'indigo', level = LEVEL.dialog, busy = false, closeOnEscape = true, onClose } = props;
  const { t } = useI18n();
  const ownTitleId = useId();
  const titleId = props.titleId ?? ownTitleId;
  const frame = useFocusTrap();
  const blur = useBlurBeneath(level);

  useLayerKeys(level, (event) => {
    if (event.key !== 'Escape') props.onKey?.(event);
    else if (closeOnEscape && !busy) onClose();
  });

  return (
    <div
      ref={blur.ref}
      data-layer={level}
      className={cx(
        'fixed inset-0 flex items-center justify-center bg-stone-950/45 p-4 dark:bg-black/65',
        blur.needsBackdropFilter && 'backdrop-blur-xs',
      )}
      style={{ zIndex: level }}
      onClick={(event) => props.closeOnBackdrop && !busy && event.target === event.currentTarget && onClose()}
    >
      <div
        {...frame}
        aria-labelledby={titleId}
        className={cx(
          'flex w-full flex-col rounded-2xl border border-stone-200 bg-panel shadow-2xl outline-none dark:border-white/10 dark:bg-elevated',
          props.className ?? 'max-w-lg',
          !props.className?.includes('max-h-') && 'max-h-[90vh]',
        )}
      >
        <header className="flex shrink-0 items-center gap-3 border-b border-subtle px-6 py-4">
          <span className={cx('flex size-10 shrink-0 items-center justify-center rounded-xl border', TINT[tone])}>
            <Icon size={18} />
          </span>
          <div className="min-w-0 flex-1">
            <h2 id={titleId} className="truncate text-[15px] font-semibold tracking-tight">
              {props.title}
            </h2>
            {props.subtitle && <p className={cx('text-[12px]', MUTED_TEXT)}>{props.subtitle}</p>}
          </div>
          {props.headerActions}
          <IconButton icon={X} title={t('common.close')} disabled={busy} onClick={onClose} />
        </header>
        {props.toolbar && <div className="shrink-0 border-b border-subtle px-6 py-2.5">{props.toolbar}</div>}
        <div className={cx('min-h-0 flex-auto overflow-y-auto', props.bodyClassName ?? 'space-y-4 px-6 py-5')}>
          {props.children}
        </div>
        {props.footer && (
          <footer className="flex shrink-0 items-center justify-end gap-2 rounded-b-2xl border-t border-subtle bg-stone-500/5 px-6 py-3.5 dark:bg-black/15">
            {props.footer}
          </footer>
        )}
      </div>
    </div>
  );
}
