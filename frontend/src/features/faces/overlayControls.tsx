import { LoaderCircle, RefreshCw, Users } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import type { FacesOverlay } from './useFacesOverlay';

/** For the viewer's header. */
export function FacesSwitch({ overlay }: { overlay: FacesOverlay }) {
  const { t } = useI18n();
  const { faces, scanning, shown } = overlay;
  if (!overlay.available) return null;
  return (
    <>
      <Button
        size="sm"
        icon={scanning ? LoaderCircle : Users}
        title={t('faces.toggleTitle')}
        aria-pressed={shown}
        tone={shown && 'emerald'}
        className={cx(scanning && '[&>svg]:animate-spin')}
        onClick={overlay.toggle}
      >
        {t('nav.people')}
        {faces.length > 0 && (
          <span className="rounded-full bg-white/15 px-1.5 text-[10px] tabular-nums">{faces.length}</span>
        )}
      </Button>
      {overlay.canScan && (
        <IconButton icon={RefreshCw} title={t('faces.rescanPhotoTitle')} disabled={scanning} onClick={overlay.rescan} />
      )}
    </>
  );
}

/** Says over the picture why there are no faces to see. */
export function FacesStatus({ overlay: { shown, scanning, error, indexed, faces } }: { overlay: FacesOverlay }) {
  const { t } = useI18n();
  const text = scanning ? t('faces.scanning') : error || (indexed && faces.length === 0 && t('faces.noneInPhoto'));
  if (!shown || !text) return null;
  return (
    <div
      role="status"
      className={cx(
        'pointer-events-none absolute inset-x-0 top-4 mx-auto w-fit max-w-[80%] rounded-full border border-white/15 bg-black/75 px-4 py-1.5 text-[12px]',
        text === error && 'text-rose-300',
      )}
    >
      {text}
    </div>
  );
}
