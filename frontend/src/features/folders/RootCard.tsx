import {
  Check,
  ChevronDown,
  ChevronRight,
  Copy,
  FileCode,
  HardDrive,
  Lock,
  LockOpen,
  Plus,
  RefreshCw,
  Trash2,
  WifiOff,
} from 'lucide-react';
import { useState } from 'react';
import type { Mirror, Root } from '@/client/records';
import { translateDriveLabel } from '@/i18n/backendMessages';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { Pill } from '@/ui/Pill';
import { CARD, MUTED_TEXT } from '@/ui/styles';
import type { FolderManager } from './useFolderManager';

interface Props {
  root: Root;
  manager: FolderManager;
}

function PathLine({ path }: { path: string }) {
  return (
    <p title={path} className={`mt-0.5 truncate font-mono text-[11px] ${MUTED_TEXT}`}>
      {path}
    </p>
  );
}

function MirrorState({ mirror }: { mirror: Mirror }) {
  const { t } = useI18n();
  if (!mirror.is_online) return <Pill>{t('folders.offline')}</Pill>;
  if (!mirror.is_active) return <Pill tone="sky">{t('folders.readyOnline')}</Pill>;
  return (
    <Pill tone="emerald" icon={Check}>
      {t('folders.active')}
    </Pill>
  );
}

function MirrorPanel({ root, manager }: Props) {
  const { t } = useI18n();
  return (
    <div className="space-y-2 px-3.5 pb-3">
      <p className={`text-[11px] ${MUTED_TEXT}`}>{t('folders.mirrorsHint')}</p>
      {root.mirrors.map((mirror) => (
        <div key={mirror.id} className={`${CARD} flex items-center gap-2 px-3 py-2`}>
          <div className="min-w-0 flex-1">
            <div className="flex items-center gap-1.5">
              <span className="truncate text-[12px] font-medium">{translateDriveLabel(mirror.volume_label)}</span>
              <Pill tone={mirror.is_primary ? 'indigo' : 'stone'}>
                {t(mirror.is_primary ? 'folders.primaryDrive' : 'folders.backupMirror')}
              </Pill>
              <MirrorState mirror={mirror} />
            </div>
            <PathLine path={mirror.abs_path} />
          </div>
          {root.mirrors.length > 1 && (
            <IconButton
              size="sm"
              icon={Trash2}
              title={t('folders.removeMirror')}
              onClick={() => manager.removeMirror(mirror)}
            />
          )}
        </div>
      ))}
    </div>
  );
}

function RootButtons({ root, manager }: Props) {
  const { t } = useI18n();
  return (
    <div className="flex gap-1.5">
      <IconButton
        icon={root.read_only ? Lock : LockOpen}
        tone={root.read_only ? 'emerald' : 'stone'}
        title={t('folders.readOnly')}
        aria-pressed={root.read_only}
        onClick={() => manager.toggleLock(root)}
      />
      <IconButton
        variant="secondary"
        icon={FileCode}
        title={t('folders.importXmp')}
        disabled={!root.is_online || root.xmp_mode === 'off'}
        onClick={() => manager.importXmp(root)}
      />
      <IconButton
        variant="secondary"
        icon={RefreshCw}
        title={t('nav.rescanAll')}
        disabled={!root.is_online}
        onClick={() => manager.rescan(root)}
      />
      <IconButton
        tone="rose"
        icon={Trash2}
        title={t('folders.unlink')}
        disabled={manager.busy}
        onClick={() => manager.askUnlink(root)}
      />
    </div>
  );
}

/** One linked root with its mirrors. */
export function RootCard({ root, manager }: Props) {
  const { t } = useI18n();
  const [mirrorsOpen, setMirrorsOpen] = useState(false);
  const mirrorCount = root.mirrors.length;
  return (
    <article className={`${CARD} overflow-hidden`}>
      <div className="flex items-center gap-3 px-3.5 py-3">
        <div className="min-w-0 flex-1">
          <div className="flex items-center gap-2">
            <h4 className="truncate text-[13px] font-semibold">{root.display_name}</h4>
            <Pill tone={root.is_online ? 'emerald' : 'rose'} icon={root.is_online ? HardDrive : WifiOff}>
              {t(root.is_online ? 'folders.online' : 'folders.offline')}
            </Pill>
            {mirrorCount > 1 && <Pill tone="indigo" icon={Copy}>{`${mirrorCount}×`}</Pill>}
            <span className={`shrink-0 text-[11px] ${MUTED_TEXT}`}>{t('grid.filesCount', root.asset_count)}</span>
          </div>
          <PathLine path={root.abs_path} />
        </div>
        <RootButtons root={root} manager={manager} />
      </div>
      <div className="border-t border-subtle bg-stone-500/5">
        <div className="flex justify-between px-1.5 py-1">
          <Button
            size="xs"
            variant="ghost"
            icon={mirrorsOpen ? ChevronDown : ChevronRight}
            aria-expanded={mirrorsOpen}
            onClick={() => setMirrorsOpen(!mirrorsOpen)}
          >
            {t('folders.mirrors', { count: mirrorCount })}
          </Button>
          <Button
            size="xs"
            variant="ghost"
            icon={Plus}
            disabled={manager.busy}
            onClick={() => manager.addMirror(root, () => setMirrorsOpen(true))}
          >
            {t('folders.addMirror')}
          </Button>
        </div>
        {mirrorsOpen && <MirrorPanel root={root} manager={manager} />}
      </div>
    </article>
  );
}
