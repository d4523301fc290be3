/** The four pages of the rules editor. */

import type { Person, Root, Tag } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Field, Select, TextInput } from '@/ui/fields';
import { ColorLabelPicker, StarPicker } from '@/ui/markPickers';
import { PeoplePicker } from './PeoplePicker';
import { PillChoice, RuleGroup, TogglePill } from './ruleControls';
import { isVideoType, type ChangeRules, type RuleFields } from './ruleFields';
import { ruleChoices } from './ruleLabels';

export interface RuleTabProps {
  rules: RuleFields;
  onChange: ChangeRules;
  roots: Root[];
  tags: Tag[];
  persons: Person[];
}

/** The value and the change handler of the control for one rule. */
function binder({ rules, onChange }: RuleTabProps) {
  return <Rule extends keyof RuleFields>(rule: Rule) => ({
    value: rules[rule],
    onChange: (value: RuleFields[Rule]) => onChange({ [rule]: value }),
  });
}

export function BasicRules(props: RuleTabProps) {
  const { t } = useI18n();
  const { rules, onChange } = props;
  const bound = binder(props);
  const toggle = (rule: 'favoritesOnly' | 'cropsOnly' | 'hasGps') => (
    <TogglePill on={rules[rule]} onClick={() => onChange({ [rule]: !rules[rule] })}>
      {t(`album.${rule}`)}
    </TogglePill>
  );
  return (
    <>
      <PillChoice label={t('album.mediaType')} options={ruleChoices(t).mediaType} {...bound('mediaType')} />
      <RuleGroup label={t('album.minRating')}>
        <TogglePill on={rules.minRating === 0} onClick={() => onChange({ minRating: 0 })}>
          {t('album.any')}
        </TogglePill>
        <StarPicker titleOf={(stars) => `≥ ${stars}`} {...bound('minRating')} />
      </RuleGroup>
      <RuleGroup label={t('album.basicFilters')}>
        {toggle('favoritesOnly')}
        {!isVideoType(rules) && toggle('cropsOnly')}
        {toggle('hasGps')}
      </RuleGroup>
    </>
  );
}

export function StatusRules(props: RuleTabProps) {
  const { t } = useI18n();
  const bound = binder(props);
  const choices = ruleChoices(t);
  return (
    <>
      <RuleGroup label={t('album.colorLabel')}>
        <TogglePill on={props.rules.colorLabel === null} onClick={() => props.onChange({ colorLabel: null })}>
          {t('album.any')}
        </TogglePill>
        <ColorLabelPicker titleOf={(label) => t(`color.${label}`)} {...bound('colorLabel')} />
      </RuleGroup>
      <PillChoice label={t('album.cullingStatus')} options={choices.pickFlag} {...bound('pickFlag')} />
      <PillChoice label={t('album.archivedMode')} options={choices.archivedMode} {...bound('archivedMode')} />
    </>
  );
}

export function SourceRules(props: RuleTabProps) {
  const { t } = useI18n();
  const { rules, persons, onChange } = props;
  const bound = binder(props);
  const roots = props.roots.map((root) => ({ value: root.id, label: root.display_name }));
  const tags = props.tags.map((tag) => ({ value: tag.full_path, label: tag.full_path }));
  return (
    <>
      <div className="grid grid-cols-2 gap-3">
        <Field label={t('album.folder')}>
          <Select options={[{ value: null, label: t('album.allFolders') }, ...roots]} {...bound('rootId')} />
        </Field>
        <Field label={t('album.tag')}>
          <Select options={[{ value: null, label: t('album.any') }, ...tags]} {...bound('tagFullPath')} />
        </Field>
      </div>
      {!isVideoType(rules) && persons.length > 0 && (
        <RuleGroup label={t('album.people')}>
          <PeoplePicker rules={rules} persons={persons} onChange={onChange} />
        </RuleGroup>
      )}
    </>
  );
}

const FORMAT_EXAMPLES = {
  image: 'JPG, PNG, HEIC, WEBP',
  video: 'MP4, MOV, MKV, WEBM',
  legacy_video: 'AVI, MPG, WMV, DV, 3GP',
};

export function DetailRules(props: RuleTabProps) {
  const { t } = useI18n();
  const { mediaType } = props.rules;
  const bound = binder(props);
  return (
    <div className="grid grid-cols-2 gap-x-3 gap-y-4">
      <div className="grid grid-cols-2 gap-3">
        {(['yearFrom', 'yearTo'] as const).map((rule) => (
          <Field key={rule} label={t(`album.${rule}`)}>
            <TextInput compact type="number" placeholder={t(`album.${rule}Ph`)} {...bound(rule)} />
          </Field>
        ))}
      </div>
      <Field label={t('album.format')}>
        <TextInput
          compact
          placeholder={mediaType === 'all' ? t('album.formatPh') : FORMAT_EXAMPLES[mediaType]}
          {...bound('formatTag')}
        />
      </Field>
      <PillChoice label={t('album.orientation')} options={ruleChoices(t).orientation} {...bound('orientation')} />
      <Field label={t('album.searchLabel')}>
        <TextInput compact placeholder={t('album.searchPh')} {...bound('searchText')} />
      </Field>
      {!isVideoType(props.rules) &&
        (['camera', 'lens'] as const).map((part) => (
          <Field key={part} label={t(`album.${part}Contains`)}>
            <TextInput compact placeholder={t(`album.${part}Ph`)} {...bound(`${part}Text`)} />
          </Field>
        ))}
    </div>
  );
}
