import type { ReactNode } from 'react';
import { Button } from '@/ui/Button';
import { FIELD_LABEL, type Option } from '@/ui/fields';

/** A label above several controls. */
export function RuleGroup({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div role="group" aria-label={label} className="min-w-0 space-y-1.5">
      <div className={FIELD_LABEL}>{label}</div>
      <div className="flex min-h-7.5 flex-wrap items-center gap-1.5">{children}</div>
    </div>
  );
}

export function TogglePill({ on, onClick, children }: { on: boolean; onClick: () => void; children: ReactNode }) {
  return (
    <Button size="xs" tone={on && 'orange'} aria-pressed={on} onClick={onClick}>
      {children}
    </Button>
  );
}

interface ChoiceProps<Value> {
  label: string;
  value: Value;
  options: Option<Value>[];
  onChange: (value: Value) => void;
}

export function PillChoice<Value>({ label, value, options, onChange }: ChoiceProps<Value>) {
  return (
    <RuleGroup label={label}>
      {options.map((option) => (
        <TogglePill key={String(option.value)} on={option.value === value} onClick={() => onChange(option.value)}>
          {option.label}
        </TogglePill>
      ))}
    </RuleGroup>
  );
}
