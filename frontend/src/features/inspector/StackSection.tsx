import { Layers } from 'lucide-react';
import { useMemo } from 'react';
import { commandClient } from '@/client/commandClient';
import { useI18n } from '@/i18n/I18nProvider';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { cx } from '@/ui/cx';
import { FOCUS_RING, TINT } from '@/ui/styles';
import { useAnswer } from '@/ui/useAnswer';
import type { BlockProps } from './inspectorProps';

export function StackSection({ asset, onSelectStackMember }: BlockProps) {
  const { t } = useI18n();
  const stackId = asset.stack_id;
  const request = useMemo(() => (stackId === null ? null : () => commandClient.getStackMembers(stackId)), [stackId]);
  // The path changes both with the member on show and with its name.
  const { value: members = [], loading } = useAnswer(request, asset.abs_path);
  if (!request || loading || members.length <= 1) return null;

  return (
    <CollapsibleSection title={t('inspector.stack')} icon={Layers} badge={members.length}>
      <div className="space-y-1">
        {members.map((member) => (
          <button
            key={member.id}
            type="button"
            aria-current={member.id === asset.id}
            onClick={() => onSelectStackMember(member.id)}
            className={cx(
              'flex w-full cursor-pointer items-center justify-between gap-3 rounded-lg border px-2.5 py-1.5 text-[12px] transition',
              FOCUS_RING,
              member.id === asset.id ? TINT.indigo : 'border-transparent hover:bg-stone-500/10 dark:hover:bg-white/10',
            )}
          >
            <span className="truncate font-medium">{member.file_name}</span>
            <span className="text-[10px] font-semibold opacity-60">{member.format_tag}</span>
          </button>
        ))}
      </div>
    </CollapsibleSection>
  );
}
