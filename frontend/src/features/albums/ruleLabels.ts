/** What the rules are called: as choices in the editor, and as chips once they are active. */

import type { Root } from '@/client/records';
import type { Translate } from '@/i18n/languages';
import type { Option } from '@/ui/fields';
import { NO_RULES, type RuleFields } from './ruleFields';

type ChoiceRule = 'mediaType' | 'pickFlag' | 'archivedMode' | 'orientation';

export function ruleChoices(t: Translate): { [Rule in ChoiceRule]: Option<RuleFields[Rule]>[] } {
  const any = { value: null, label: t('album.any') };
  return {
    mediaType: [
      { value: 'all', label: t('album.mediaAll') },
      { value: 'image', label: t('album.mediaImages') },
      { value: 'video', label: t('album.mediaVideos') },
      { value: 'legacy_video', label: t('album.mediaLegacy') },
    ],
    pickFlag: [
      any,
      { value: 'pick', label: t('filter.pick') },
      { value: 'reject', label: t('filter.reject') },
      { value: 'unflagged', label: t('album.unflagged') },
    ],
    archivedMode: [
      { value: 'exclude', label: t('album.archivedExclude') },
      { value: 'include', label: t('album.archivedInclude') },
      { value: 'only', label: t('album.archivedOnly') },
    ],
    orientation: [
      any,
      { value: 'landscape', label: t('album.orientLandscape') },
      { value: 'portrait', label: t('album.orientPortrait') },
      { value: 'square', label: t('album.orientSquare') },
    ],
  };
}

export interface RuleChip {
  key: string;
  label: string;
  /** The change that takes this rule away. */
  cleared: Partial<RuleFields>;
}

export function ruleChips(rules: RuleFields, roots: Root[], t: Translate): RuleChip[] {
  /** No chip while the label is empty. */
  function chip(label: string | false | null | undefined, ...fields: (keyof RuleFields)[]): RuleChip[] {
    const cleared = Object.fromEntries(fields.map((field) => [field, NO_RULES[field]]));
    return label ? [{ key: fields.join(), label, cleared }] : [];
  }

  function choiceChip(rule: ChoiceRule) {
    const chosen = ruleChoices(t)[rule].find((choice) => choice.value === rules[rule]);
    return chip(rules[rule] !== NO_RULES[rule] && chosen?.label, rule);
  }

  const rootName = roots.find((root) => root.id === rules.rootId)?.display_name ?? rules.rootId;
  const [from, to, search] = [rules.yearFrom.trim(), rules.yearTo.trim(), rules.searchText.trim()];
  return [
    choiceChip('mediaType'),
    chip(rules.minRating > 0 && `≥ ${rules.minRating} ★`, 'minRating'),
    chip(rules.favoritesOnly && t('album.favoritesOnly'), 'favoritesOnly'),
    chip(rules.cropsOnly && t('album.cropsOnly'), 'cropsOnly'),
    chip(rules.hasGps && t('album.hasGps'), 'hasGps'),
    chip(rules.colorLabel && `${t('album.colorLabel')}: ${t(`color.${rules.colorLabel}`)}`, 'colorLabel'),
    choiceChip('pickFlag'),
    choiceChip('archivedMode'),
    chip(rootName !== null && `${t('album.folder')}: ${rootName}`, 'rootId'),
    chip(rules.tagFullPath && `${t('album.tag')}: ${rules.tagFullPath}`, 'tagFullPath'),
    rules.people.map(({ id, name }) => ({
      key: `person ${id}`,
      label: name ?? '',
      cleared: { people: rules.people.filter((person) => person.id !== id) },
    })),
    chip((from || to) && `${from || '…'}–${to || '…'}`, 'yearFrom', 'yearTo'),
    choiceChip('orientation'),
    chip(rules.formatTag.trim().toUpperCase(), 'formatTag'),
    chip(rules.cameraText.trim(), 'cameraText'),
    chip(rules.lensText.trim(), 'lensText'),
    chip(search && `„${search}“`, 'searchText'),
  ].flat();
}
