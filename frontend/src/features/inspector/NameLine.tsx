import { Pencil } from 'lucide-react';
import { useState } from 'react';
import { commandClient } from '@/client/commandClient';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { TextInput } from '@/ui/fields';
import type { BlockProps } from './inspectorProps';

/** The file's name, which can be changed in place. */
export function NameLine({ asset, report, onDataChanged }: BlockProps) {
  const { t } = useI18n();
  /** Null outside rename mode. */
  const [typed, setTyped] = useState<string | null>(null);

  function rename(name: string) {
    if (!name || name === asset.file_name) return setTyped(null);
    commandClient.renameAsset(asset.id, name, true).then(() => {
      setTyped(null);
      report(t('inspector.renamedFeedback'));
      onDataChanged();
    }, report);
  }

  if (typed !== null) {
    const submit = () => rename(typed.trim());
    return (
      <div className="flex items-center gap-1.5 pb-1">
        <TextInput
          autoFocus
          compact
          aria-label={t('inspector.renameTitle')}
          value={typed}
          onChange={setTyped}
          onEnter={submit}
          onKeyDown={({ key }) => key === 'Escape' && setTyped(null)}
        />
        <Button size="sm" variant="primary" onClick={submit}>
          OK
        </Button>
      </div>
    );
  }

  return (
    <div className="flex min-h-7 items-center justify-between gap-2">
      <h3 className="min-w-0 text-[13.5px] font-semibold wrap-anywhere select-text">{asset.file_name}</h3>
      {asset.is_online && !asset.read_only && (
        <IconButton
          size="sm"
          icon={Pencil}
          title={t('inspector.renameTitle')}
          onClick={() => setTyped(asset.file_name)}
        />
      )}
    </div>
  );
}
