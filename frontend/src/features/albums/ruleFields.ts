/** A smart album's rules while they are edited, and what is sent for them. */

import type { Person, SmartAlbumRules } from '@/client/records';
import type { ColorLabel } from '@/ui/colorLabels';

export interface RuleFields {
  mediaType: 'all' | 'image' | 'video' | 'legacy_video';
  minRating: number;
  favoritesOnly: boolean;
  cropsOnly: boolean;
  hasGps: boolean;
  colorLabel: ColorLabel | null;
  pickFlag: 'pick' | 'reject' | 'unflagged' | null;
  archivedMode: 'exclude' | 'include' | 'only';
  rootId: number | null;
  tagFullPath: string | null;
  people: Person[];
  personQuery: string;
  yearFrom: string;
  yearTo: string;
  formatTag: string;
  orientation: 'landscape' | 'portrait' | 'square' | null;
  searchText: string;
  cameraText: string;
  lensText: string;
}

export type ChangeRules = (change: Partial<RuleFields>) => void;

/** The rules that say nothing about a video. */
const NO_PHOTO_RULES = { cropsOnly: false, people: [], personQuery: '', cameraText: '', lensText: '' };

export const NO_RULES: RuleFields = {
  ...NO_PHOTO_RULES,
  mediaType: 'all',
  minRating: 0,
  favoritesOnly: false,
  hasGps: false,
  colorLabel: null,
  pickFlag: null,
  archivedMode: 'exclude',
  rootId: null,
  tagFullPath: null,
  yearFrom: '',
  yearTo: '',
  formatTag: '',
  orientation: null,
  searchText: '',
};

export const isVideoType = ({ mediaType }: RuleFields) => mediaType === 'video' || mediaType === 'legacy_video';

/** Every change passes through here, so a rule that is hidden for videos is never set for them. */
export function changedRules(rules: RuleFields, change: Partial<RuleFields>): RuleFields {
  const changed = { ...rules, ...change };
  return isVideoType(changed) ? { ...changed, ...NO_PHOTO_RULES } : changed;
}

export const RULE_TABS = ['basic', 'status', 'source', 'details'] as const;

export type RuleTab = (typeof RULE_TABS)[number];

export function activeRuleCounts(rules: RuleFields): Record<RuleTab, number> {
  const count = (...values: unknown[]) => values.filter(Boolean).length;
  const texts = [rules.yearFrom, rules.yearTo, rules.formatTag, rules.searchText, rules.cameraText, rules.lensText];
  return {
    basic: count(rules.mediaType !== 'all', rules.minRating, rules.favoritesOnly, rules.cropsOnly, rules.hasGps),
    status: count(rules.colorLabel, rules.pickFlag, rules.archivedMode !== 'exclude'),
    source: count(rules.rootId !== null, rules.tagFullPath, rules.people.length),
    details: count(rules.orientation, ...texts.map((text) => text.trim())),
  };
}

const yearOf = (text: string) => Math.trunc(Number(text)) || null;

export function toSmartAlbumRules(rules: RuleFields): SmartAlbumRules {
  return {
    media_type: rules.mediaType === 'all' ? null : rules.mediaType,
    min_rating: rules.minRating || null,
    favorites_only: rules.favoritesOnly || null,
    archived_mode: rules.archivedMode === 'exclude' ? null : rules.archivedMode,
    color_label: rules.colorLabel,
    pick_flag: rules.pickFlag,
    tag_full_path: rules.tagFullPath,
    root_id: rules.rootId,
    person_ids: rules.people.length > 0 ? rules.people.map((person) => person.id) : null,
    camera_contains: rules.cameraText.trim() || null,
    lens_contains: rules.lensText.trim() || null,
    format_tag: rules.formatTag.trim().toUpperCase() || null,
    orientation: rules.orientation,
    has_gps: rules.hasGps || null,
    crops_only: rules.cropsOnly || null,
    year_from: yearOf(rules.yearFrom),
    year_to: yearOf(rules.yearTo),
    search: rules.searchText.trim() || null,
  };
}
