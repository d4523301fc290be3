import { CircleCheck, Heart, Layers, RotateCcw, Star } from 'lucide-react';
import type { ReactNode } from 'react';
import { useI18n } from '@/i18n/I18nProvider';
import type { TextKey } from '@/i18n/languages';
import { Button, LinkButton } from '@/ui/Button';
import { Chip } from '@/ui/Pill';
import { SegmentedControl } from '@/ui/SegmentedControl';
import { MUTED_TEXT, type Tone } from '@/ui/styles';
import type { Density } from '../grid/gridLayout';
import { useShell } from '../ShellContext';
import type { FilterState, MediaTypeFilter } from '../state/useFilters';

const MAX_MIN_RATING = 4;
const BAR = 'flex shrink-0 flex-wrap items-center border-b border-subtle bg-panel/60 px-6 py-2 select-none';
const LABEL = `text-[11.5px] font-medium ${MUTED_TEXT}`;

const MEDIA_TYPE_LABELS: Record<MediaTypeFilter, TextKey> = {
  all: 'filter.all',
  image: 'filter.photos',
  video: 'filter.videos',
  legacy_video: 'filter.legacyVideos',
};

const DENSITY_LABELS: Record<Density, TextKey> = {
  compact: 'filter.small',
  comfortable: 'filter.medium',
  large: 'filter.large',
};

/** The states that the culling button steps through. */
const CULLING = {
  off: { label: 'filter.culling', tone: false, next: 'pick' },
  pick: { label: 'filter.onlyPick', tone: 'emerald', next: 'reject' },
  reject: { label: 'filter.onlyReject', tone: 'rose', next: null },
} as const;

function Group({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="flex items-center gap-1.5">
      <span className={LABEL}>{label}:</span>
      {children}
    </div>
  );
}

export function FilterBar() {
  const { t } = useI18n();
  const { features, filters } = useShell();
  const { favoritesOnly, minRating, collapseStacks, change } = filters;
  const culling = CULLING[filters.pickFlagFilter ?? 'off'];

  const optionsOf = <Value extends string>(labels: Record<Value, TextKey>) =>
    (Object.keys(labels) as Value[]).map((value) => ({ value, label: t(labels[value]) }));

  return (
    <div className={`${BAR} gap-x-5 gap-y-2`}>
      <Group label={t('filter.type')}>
        <SegmentedControl
          label={t('filter.type')}
          value={filters.mediaTypeFilter}
          options={optionsOf(MEDIA_TYPE_LABELS)}
          onChange={(mediaTypeFilter) => change({ mediaTypeFilter })}
        />
      </Group>
      <Group label={t('filter.selection')}>
        <Button
          size="sm"
          icon={Heart}
          tone={favoritesOnly && 'rose'}
          aria-pressed={favoritesOnly}
          onClick={() => change({ favoritesOnly: !favoritesOnly })}
        >
          {t('filter.favorites')}
        </Button>
        <Button
          size="sm"
          icon={Star}
          tone={minRating > 0 && 'amber'}
          onClick={() => change({ minRating: minRating < MAX_MIN_RATING ? minRating + 1 : 0 })}
        >
          {minRating > 0 ? t('filter.minStars', { n: minRating }) : t('filter.stars')}
        </Button>
        {features.culling_and_tags && (
          <Button
            size="sm"
            icon={CircleCheck}
            tone={culling.tone}
            onClick={() => change({ pickFlagFilter: culling.next })}
          >
            {t(culling.label)}
          </Button>
        )}
      </Group>
      <Group label={t('filter.view')}>
        <SegmentedControl
          label={t('filter.view')}
          value={filters.density}
          options={optionsOf(DENSITY_LABELS)}
          onChange={(density) => change({ density })}
        />
        {features.live_burst_stacking && (
          <Button
            size="sm"
            icon={Layers}
            tone={collapseStacks && 'sky'}
            title={t('filter.stacksTitle')}
            aria-pressed={collapseStacks}
            onClick={() => change({ collapseStacks: !collapseStacks })}
          >
            {t('filter.stacks')}
          </Button>
        )}
      </Group>
      {filters.activeFilterCount > 0 && (
        <Button size="sm" variant="ghost" icon={RotateCcw} className="ml-auto" onClick={filters.resetFilters}>
          {t('filter.reset')}
        </Button>
      )}
    </div>
  );
}

/** Reminds of the filters that apply while the filter bar is closed. */
export function ActiveFilters() {
  const { t } = useI18n();
  const { filters } = useShell();
  const { mediaTypeFilter, minRating, pickFlagFilter } = filters;
  if (filters.activeFilterCount === 0) return null;

  const chip = (label: string, tone: Tone, cleared: Partial<FilterState>) => (
    <Chip tone={tone} removeTitle={t('status.clearSelection')} onRemove={() => filters.change(cleared)}>
      {label}
    </Chip>
  );
  return (
    <div className={`${BAR} gap-2`}>
      <span className={LABEL}>{t('filter.activeFilters')}</span>
      {mediaTypeFilter !== 'all' && chip(t(MEDIA_TYPE_LABELS[mediaTypeFilter]), 'indigo', { mediaTypeFilter: 'all' })}
      {filters.favoritesOnly && chip(t('filter.favorites'), 'rose', { favoritesOnly: false })}
      {minRating > 0 && chip(t('filter.minStars', { n: minRating }), 'amber', { minRating: 0 })}
      {pickFlagFilter === 'pick' && chip(t('filter.pick'), 'emerald', { pickFlagFilter: null })}
      {pickFlagFilter === 'reject' && chip(t('filter.reject'), 'rose', { pickFlagFilter: null })}
      <LinkButton onClick={filters.resetFilters}>{t('filter.clearAll')}</LinkButton>
    </div>
  );
}
