import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { cx } from '@/ui/cx';
import { Row, RowName } from './rows';

const ACCENTS = {
  indigo: { bar: 'from-indigo-500 to-violet-500', icon: 'text-indigo-500 dark:text-indigo-400' },
  amber: { bar: 'from-amber-400 to-orange-500', icon: 'text-amber-500' },
};

interface Props {
  icon: LucideIcon;
  label: string;
  active: boolean;
  accent?: keyof typeof ACCENTS;
  /** Colours the icon; by default, while the entry is active. */
  iconLit?: boolean;
  count?: number;
  before?: ReactNode;
  after?: ReactNode;
  onClick: () => void;
}

/** The entry of one of the main views. */
export function ViewEntry({ icon: Icon, label, active, accent = 'indigo', iconLit = active, ...entry }: Props) {
  return (
    <Row look={active ? 'selected' : 'normal'} className={cx('relative h-9.5! text-[13px]!', !active && 'font-medium')}>
      {active && (
        <span className={`absolute inset-y-2 left-0 w-[4px] rounded-r-full bg-linear-to-b ${ACCENTS[accent].bar}`} />
      )}
      {entry.before}
      <RowName
        icon={<Icon size={16} className={cx('mr-1 shrink-0', iconLit ? ACCENTS[accent].icon : 'text-stone-400')} />}
        count={entry.count}
        className={entry.before ? '' : 'pl-2.5'}
        onClick={entry.onClick}
      >
        {label}
      </RowName>
      {entry.after}
    </Row>
  );
}
