import { Folder, FolderOpen, FolderPlus, Lock } from 'lucide-react';
import { useState } from 'react';
import type { XmpMode } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, LinkButton } from '@/ui/Button';
import { FIELD_LABEL, TextInput } from '@/ui/fields';
import { Chip } from '@/ui/Pill';
import { CARD, MUTED_TEXT } from '@/ui/styles';
import { ToggleSwitch } from '@/ui/ToggleSwitch';
import { AdvancedOptions } from './AdvancedOptions';
import { effectiveXmpMode, parseExcludePatterns } from './rootOptions';
import type { FolderManager } from './useFolderManager';

function PickedPaths({ paths, onRemove }: { paths: string[]; onRemove: (path: string) => void }) {
  const { t } = useI18n();
  return (
    <div>
      <p className={FIELD_LABEL}>{t('folders.selected', { count: paths.length })}</p>
      <div className="mt-1.5 flex max-h-32 flex-wrap gap-1.5 overflow-y-auto">
        {paths.map((path) => (
          <Chip
            key={path}
            icon={Folder}
            title={path}
            className="font-mono"
            removeTitle={t('status.clearSelection')}
            onRemove={() => onRemove(path)}
          >
            {path}
          </Chip>
        ))}
      </div>
    </div>
  );
}

/** The choice of folders to link, and of the options that they are linked with. */
export function LinkCard({ manager }: { manager: FolderManager }) {
  const { t } = useI18n();
  const [typedPath, setTypedPath] = useState('');
  const [pickedPaths, setPickedPaths] = useState<string[]>([]);
  const [readOnly, setReadOnly] = useState(true);
  const [xmpMode, setXmpMode] = useState<XmpMode>('off');
  const [excludeText, setExcludeText] = useState('');
  const paths = [...new Set([...pickedPaths, typedPath.trim()])].filter(Boolean);

  async function choose() {
    const chosen = await manager.pickFolders();
    setPickedPaths((picked) => [...new Set([...picked, ...chosen])]);
  }

  function changeReadOnly(on: boolean) {
    setReadOnly(on);
    setXmpMode(effectiveXmpMode(xmpMode, on));
  }

  function link() {
    const exclude_patterns = parseExcludePatterns(excludeText);
    manager.link({ paths, read_only: readOnly, xmp_mode: xmpMode, exclude_patterns }, () => {
      setTypedPath('');
      setPickedPaths([]);
      setExcludeText('');
    });
  }

  const linkLabel = paths.length > 1 ? t('folders.linkManyBtn', paths.length) : t('folders.linkBtn');
  return (
    <div className={`${CARD} p-4`}>
      <div className="space-y-2.5 rounded-xl border border-indigo-100 bg-indigo-50/60 p-3.5 dark:border-indigo-400/20 dark:bg-indigo-500/10">
        <div className="flex items-center gap-2">
          <Folder size={15} className="text-indigo-500 dark:text-indigo-400" />
          <h3 className="flex-1 text-sm font-semibold">{t('folders.addSection')}</h3>
          {pickedPaths.length > 0 && (
            <LinkButton onClick={() => setPickedPaths([])}>
              {t('folders.clearSelection', { count: pickedPaths.length })}
            </LinkButton>
          )}
        </div>
        <div className="flex gap-2">
          <TextInput placeholder={t('folders.pathPlaceholder')} value={typedPath} onChange={setTypedPath} />
          <Button variant={paths.length === 0 ? 'primary' : 'secondary'} icon={FolderOpen} onClick={choose}>
            {t('folders.choose')}
          </Button>
        </div>
        {pickedPaths.length > 0 && (
          <PickedPaths
            paths={pickedPaths}
            onRemove={(path) => setPickedPaths(pickedPaths.filter((other) => other !== path))}
          />
        )}
      </div>
      <div className="flex items-center gap-2 py-3.5">
        <Lock size={15} className="shrink-0 text-emerald-500" />
        <div className="min-w-0 flex-1">
          <p className="text-sm font-semibold">{t('folders.readOnly')}</p>
          <p className={`text-[11px] ${MUTED_TEXT}`}>{t('folders.readOnlyDesc')}</p>
        </div>
        <ToggleSwitch label={t('folders.readOnly')} checked={readOnly} onChange={changeReadOnly} />
      </div>
      <AdvancedOptions
        readOnly={readOnly}
        xmpMode={xmpMode}
        onChangeXmpMode={setXmpMode}
        excludeText={excludeText}
        onChangeExcludeText={setExcludeText}
      />
      <div className="flex justify-end">
        <Button variant="primary" icon={FolderPlus} disabled={manager.busy || paths.length === 0} onClick={link}>
          {manager.busy ? t('folders.linking') : linkLabel}
        </Button>
      </div>
    </div>
  );
}
