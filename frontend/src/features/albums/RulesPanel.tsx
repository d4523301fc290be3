import { useI18n } from '@/i18n/I18nProvider';
import { LinkButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { Chip } from '@/ui/Pill';
import { SegmentedControl } from '@/ui/SegmentedControl';
import { CARD, MUTED_TEXT } from '@/ui/styles';
import { activeRuleCounts, NO_RULES, RULE_TABS, type RuleTab } from './ruleFields';
import { ruleChips } from './ruleLabels';
import { BasicRules, DetailRules, SourceRules, StatusRules, type RuleTabProps } from './ruleTabs';

const TABS = {
  basic: { title: 'album.tabBasic', Page: BasicRules },
  status: { title: 'album.tabStatus', Page: StatusRules },
  source: { title: 'album.tabSource', Page: SourceRules },
  details: { title: 'album.tabDetails', Page: DetailRules },
} as const;

interface Props extends RuleTabProps {
  tab: RuleTab;
  onTabChange: (tab: RuleTab) => void;
}

/** The editor of a smart album's rules: four tabs, and below them a chip for each active rule. */
export function RulesPanel({ tab, onTabChange, ...props }: Props) {
  const { t } = useI18n();
  const counts = activeRuleCounts(props.rules);
  const chips = ruleChips(props.rules, props.roots, t);
  const { Page } = TABS[tab];
  return (
    <div className={cx(CARD, 'p-2.5')}>
      <SegmentedControl
        label={t('album.smart')}
        value={tab}
        onChange={onTabChange}
        options={RULE_TABS.map((value) => ({ value, label: t(TABS[value].title), badge: counts[value] }))}
      />
      <div className="min-h-[210px] space-y-4 px-1.5 pt-4 pb-1.5">
        <Page {...props} />
      </div>
      {chips.length > 0 && (
        <div className="flex flex-wrap gap-1.5 border-t border-subtle px-1.5 pt-2.5">
          {chips.map(({ key, label, cleared }) => (
            <Chip key={key} tone="orange" removeTitle={`× ${label}`} onRemove={() => props.onChange(cleared)}>
              {label}
            </Chip>
          ))}
        </div>
      )}
    </div>
  );
}

/** For the left of the dialog's footer. */
export function RulesSummary({ rules, onChange }: Pick<RuleTabProps, 'rules' | 'onChange'>) {
  const { t } = useI18n();
  const count = Object.values(activeRuleCounts(rules)).reduce((sum, ofTab) => sum + ofTab);
  return (
    <div className={cx('mr-auto flex flex-wrap items-center gap-x-3 text-[12px]', MUTED_TEXT)}>
      <span>{count > 0 ? t('album.activeRulesCount', count) : t('album.noActiveRules')}</span>
      {count > 0 && <LinkButton onClick={() => onChange(NO_RULES)}>{t('album.resetRules')}</LinkButton>}
    </div>
  );
}
