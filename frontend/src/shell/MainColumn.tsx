import { Suspense, useDeferredValue, useState, type ReactNode } from 'react';
import { OnThisDayHost } from '@/features/memories/OnThisDayHost';
import { MediaGridHost } from './grid/MediaGridHost';
import { ErrorBanner, SemanticBanner, UnlockedBanner } from './header/banners';
import { ActiveFilters, FilterBar } from './header/FilterBar';
import { Header } from './header/Header';
import { VIEW_HOSTS } from './hosts';
import { OnCanvas } from './OnCanvas';
import { useShell } from './ShellContext';

/** Hidden instead of removed, so that it keeps its state and its scroll position. */
function ContentArea({ shown, children }: { shown: boolean; children: ReactNode }) {
  return (
    <div hidden={!shown} className="relative isolate flex min-h-0 flex-1 flex-col">
      {children}
    </div>
  );
}

function KeptView({ view }: { view: keyof typeof VIEW_HOSTS }) {
  const shown = useShell().navigation.activeView === view;
  const [visited, setVisited] = useState(shown);
  if (shown && !visited) setVisited(true);
  // Deferred, so that the view appears as soon as its script arrives: one that suspends in the render of the click
  // itself is revealed no sooner than 300 ms after.
  const loaded = useDeferredValue(visited);
  const Host = VIEW_HOSTS[view];
  return (
    <ContentArea shown={shown}>
      <Suspense>{loaded && <Host />}</Suspense>
    </ContentArea>
  );
}

/** The header, the bars under it, and whichever of the grid, the people and the map is on show. */
export function MainColumn() {
  const { settings, features, navigation, panels } = useShell();
  const { isGridView } = navigation;
  return (
    <main
      className="flex min-w-0 flex-1 flex-col transition-colors"
      style={{ backgroundColor: `var(--canvas-bg, ${settings.canvas_bg ?? 'transparent'})` }}
    >
      <Header />
      {isGridView && panels.filterBar && features.advanced_filters && <FilterBar />}
      {isGridView && !panels.filterBar && <ActiveFilters />}
      <UnlockedBanner />
      <ErrorBanner />
      <OnCanvas color={settings.canvas_bg}>
        <ContentArea shown={isGridView}>
          {panels.memories && features.on_this_day && <OnThisDayHost />}
          <SemanticBanner />
          <MediaGridHost />
        </ContentArea>
        <KeptView view="people" />
      </OnCanvas>
      <KeptView view="map" />
    </main>
  );
}
