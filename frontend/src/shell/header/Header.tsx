import { CalendarHeart, Clapperboard, Copy, Moon, PanelLeft, PanelRight, SlidersHorizontal, Sun } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { IconButton } from '@/ui/Button';
import { useShell } from '../ShellContext';
import { HeaderButton } from './HeaderButton';
import { LanguageMenu } from './LanguageMenu';
import { SearchField } from './SearchField';
import { ViewTitle } from './ViewTitle';

function GridButtons() {
  const { t } = useI18n();
  const { features, panels, filters, grid, selection, layers } = useShell();
  const checkedCount = selection.checkedAssets.length;
  return (
    <>
      {features.advanced_filters && (
        <HeaderButton
          icon={SlidersHorizontal}
          label={t('header.filter')}
          labelFrom="md"
          title={t('header.filterTitle')}
          active={panels.filterBar || filters.activeFilterCount > 0}
          onClick={() => panels.toggle('filterBar')}
        >
          {filters.activeFilterCount > 0 && (
            <span className="min-w-4 rounded-full bg-indigo-600 text-[10px] leading-4 text-white">
              {filters.activeFilterCount}
            </span>
          )}
        </HeaderButton>
      )}
      {features.slideshow_studio && (
        <HeaderButton
          icon={Clapperboard}
          label={t('header.slideshow') + (checkedCount > 0 ? ` (${checkedCount})` : '')}
          labelFrom="sm"
          title={t('header.slideshowTitle')}
          disabled={grid.items.length === 0}
          onClick={() => layers.open('slideshowStudio', { source: null })}
        />
      )}
      {features.on_this_day && (
        <HeaderButton
          icon={CalendarHeart}
          label={t('header.memories')}
          labelFrom="md"
          title={t('otd.settingsDesc')}
          active={panels.memories}
          onClick={() => panels.toggle('memories')}
        />
      )}
      <HeaderButton
        icon={Copy}
        label={t('tools.duplicates')}
        labelFrom="lg"
        title={t('tools.duplicatesTitle')}
        onClick={() => layers.open('duplicates', { deletedIds: [] })}
      />
      <span className="mx-1 h-5 w-px bg-subtle" />
    </>
  );
}

function ThemeButton() {
  const { t } = useI18n();
  const { settings, applySettings } = useShell();
  const dark = settings.theme === 'dark';
  return (
    <IconButton
      icon={dark ? Sun : Moon}
      title={t(dark ? 'header.switchToLight' : 'header.switchToDark')}
      onClick={() => applySettings((old) => ({ ...old, theme: dark ? 'light' : 'dark', theme_explicit: true }))}
    />
  );
}

/** Between the sidebar and the details panel of a small window, the buttons move to a second line. */
export function Header() {
  const { t } = useI18n();
  const { features, navigation, panels } = useShell();
  const searchable = navigation.isGridView && (features.advanced_filters || features.ai_semantic_search);
  return (
    <header className="@container relative z-40 flex min-h-15 shrink-0 flex-wrap items-center gap-x-2.5 gap-y-1 border-b border-subtle bg-panel/80 px-3 py-1.5 select-none">
      <div className="flex min-w-0 flex-[1_1_280px] items-center gap-2.5">
        <IconButton
          icon={PanelLeft}
          tone={!panels.sidebar && 'indigo'}
          title={t(panels.sidebar ? 'nav.toggleSidebarHide' : 'nav.toggleSidebarShow')}
          onClick={() => panels.toggle('sidebar')}
        />
        <ViewTitle />
        <div className="flex min-w-24 flex-1 justify-center">{searchable && <SearchField />}</div>
      </div>
      <div className="ml-auto flex shrink-0 items-center gap-0.5">
        {navigation.isGridView && <GridButtons />}
        <LanguageMenu />
        <ThemeButton />
        <HeaderButton
          icon={PanelRight}
          label={t('header.details')}
          labelFrom="lg"
          title={t('header.detailsTitle')}
          active={panels.details}
          onClick={() => panels.toggle('details')}
        />
      </div>
    </header>
  );
}
