/** The building blocks of the tabs. */

import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { cx } from '@/ui/cx';
import { ErrorBox, Notice } from '@/ui/Notice';
import { MUTED_TEXT } from '@/ui/styles';
import { ToggleSwitch } from '@/ui/ToggleSwitch';
import type { Outcome } from './useUpkeep';

interface RowProps {
  label: string;
  description?: ReactNode;
  className?: string;
}

/** A label with its explanation on the left, and its controls on the right. */
export function SettingRow(props: RowProps & { icon?: LucideIcon; children?: ReactNode }) {
  const { icon: Icon } = props;
  return (
    <div className={cx('flex items-center gap-4', props.className)}>
      <div className="min-w-0 flex-1">
        <h3 className={cx('flex items-center gap-2', Icon ? 'text-sm font-semibold' : 'text-[12.5px] font-medium')}>
          {Icon && <Icon size={15} className="shrink-0 text-indigo-500 dark:text-indigo-400" />}
          {props.label}
        </h3>
        {props.description && <div className={cx('mt-0.5 text-[11.5px]', MUTED_TEXT)}>{props.description}</div>}
      </div>
      {props.children}
    </div>
  );
}

export function SwitchRow({ checked, onChange, ...row }: RowProps & { checked: boolean; onChange(on: boolean): void }) {
  return (
    <SettingRow {...row}>
      <ToggleSwitch label={row.label} checked={checked} onChange={onChange} />
    </SettingRow>
  );
}

export function OutcomeBox({ outcome: { error, message } }: { outcome: Outcome }) {
  if (!message) return <ErrorBox error={error} />;
  return (
    <Notice tone="emerald" role="status">
      {message}
    </Notice>
  );
}
