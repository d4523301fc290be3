/** What the player shows in place of the picture, or over it. */

import { ExternalLink, Film, LoaderCircle, WifiOff } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { MUTED_TEXT } from '@/ui/styles';

const CENTRED = 'flex flex-col items-center justify-center gap-3 p-8 text-center';

export function OfflinePanel() {
  const { t } = useI18n();
  return (
    <div className={cx(CENTRED, 'm-auto rounded-2xl border border-white/10 bg-zinc-900')}>
      <WifiOff size={36} className="text-amber-400" />
      <p className="font-semibold">{t('video.driveOffline')}</p>
      <p className={cx('text-[12px]', MUTED_TEXT)}>{t('video.driveOfflineDesc')}</p>
    </div>
  );
}

export function ErrorPanel(props: { error: string; onForceTranscode: () => void; onOpenExternal: () => void }) {
  const { t } = useI18n();
  return (
    <div role="alert" className={CENTRED}>
      <Film size={36} className="text-rose-400" />
      <p className="max-w-md text-sm">{props.error}</p>
      <div className="flex gap-2">
        <Button variant="primary" onClick={props.onForceTranscode}>
          {t('video.forceUniversal')}
        </Button>
        <Button icon={ExternalLink} onClick={props.onOpenExternal}>
          {t('video.openExternal')}
        </Button>
      </div>
    </div>
  );
}

export function LoadingLayer({ transcode }: { transcode: boolean }) {
  const { t } = useI18n();
  return (
    <div role="status" className={cx(CENTRED, 'pointer-events-none absolute inset-0 bg-black/45 text-[12px]')}>
      <LoaderCircle size={30} className="animate-spin text-indigo-400" />
      {t(transcode ? 'video.decodingLegacy' : 'video.loading')}
    </div>
  );
}
