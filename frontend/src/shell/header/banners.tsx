import { Lock, LockOpen, X } from 'lucide-react';
import { formatDuration } from '@/i18n/format';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { TINT } from '@/ui/styles';
import { useShell } from '../ShellContext';

const BANNER = 'flex shrink-0 items-center gap-2.5 border-b px-6 py-2 text-[12px]';

export function UnlockedBanner() {
  const { t } = useI18n();
  const { unlockedRoots, relock } = useShell().rootLocks;
  if (unlockedRoots.length === 0) return null;
  const names = unlockedRoots.map((root) => `„${root.display_name}“`).join(', ');
  return (
    <div role="status" className={cx(BANNER, TINT.orange)}>
      <LockOpen size={14} className="shrink-0" />
      <span className="min-w-0 flex-1">{t('folders.tempUnlockBanner', { names })}</span>
      <Button size="xs" tone="orange" icon={Lock} onClick={relock}>
        {t('folders.relockNow')}
      </Button>
    </div>
  );
}

export function ErrorBanner() {
  const { t } = useI18n();
  const { errorBanner, clearError } = useShell();
  if (!errorBanner) return null;
  return (
    <div role="alert" className={cx(BANNER, TINT.rose)}>
      {/* In an element of its own, which stays in sight while a dialog stills the scroll areas beneath it. */}
      <span className="max-h-24 min-w-0 flex-1 overflow-y-auto wrap-break-word">
        <span>{errorBanner}</span>
      </span>
      <IconButton size="xs" icon={X} title={t('common.close')} onClick={clearError} />
    </div>
  );
}

export function SemanticBanner() {
  const { t } = useI18n();
  const { isSemantic, matchedTimestamps } = useShell().grid;
  if (!isSemantic || matchedTimestamps.size === 0) return null;
  const example = matchedTimestamps.get(Math.min(...matchedTimestamps.keys()));
  return (
    <div role="status" className={cx(BANNER, TINT.indigo)}>
      {`✨ ${t('app.semanticBanner')} ${formatDuration(example) || '0:00'}).`}
    </div>
  );
}
