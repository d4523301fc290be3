import { Calendar, FolderPlus, MapPin, RefreshCw, Settings, Users } from 'lucide-react';
import { memo, useState } from 'react';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import type { View } from '../state/useNavigation';
import { AlbumsSection, type AlbumsProps } from './AlbumsSection';
import { ArchiveEntry, type ArchiveProps } from './ArchiveEntry';
import { FoldersSection, type FoldersProps } from './FoldersSection';
import { MoveMenusProvider } from './MoveMenu';
import { ProductLogo } from './ProductLogo';
import { TagsSection, type TagsProps } from './TagsSection';
import { ViewEntry } from './ViewEntry';
import { RowsScroller } from '@/ui/WindowedRows';

export interface SidebarProps extends ArchiveProps, FoldersProps, AlbumsProps, TagsProps {
  totalAssets: number;
  /** The sections wait for the lists: whether Albums starts open depends on them. */
  listsLoaded: boolean;
  onSelectView: (view: View) => void;
  onRescanAll: () => void;
  onOpenSettings: () => void;
}

function Views(props: SidebarProps) {
  const { t } = useI18n();
  const { features } = props;
  const entryOf = (view: View) => ({ active: props.activeView === view, onClick: () => props.onSelectView(view) });
  return (
    <nav className="space-y-0.5">
      {features.timeline_view && (
        <ViewEntry icon={Calendar} label={t('nav.timeline')} count={props.totalAssets} {...entryOf('timeline')} />
      )}
      {features.ai_face_recognition && <ViewEntry icon={Users} label={t('nav.people')} {...entryOf('people')} />}
      {features.offline_map && <ViewEntry icon={MapPin} label={t('nav.map')} {...entryOf('map')} />}
      <ArchiveEntry {...props} />
    </nav>
  );
}

/** The navigation column. It owns no library data, only what is open and what is being dragged. */
export const Sidebar = memo(function Sidebar(props: SidebarProps) {
  const { t } = useI18n();
  const { features } = props;
  // Held as state, since the trees inside can measure against it only once it exists.
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  return (
    <aside className="flex w-66 shrink-0 flex-col border-r border-subtle bg-panel/95 select-none">
      <div className="flex h-15 shrink-0 items-center justify-between border-b border-subtle pr-2.5 pl-4">
        <ProductLogo />
        <IconButton icon={RefreshCw} title={t('nav.rescanAll')} onClick={props.onRescanAll} />
      </div>
      <div ref={setScroller} className="min-h-0 flex-1 overflow-y-auto px-2.5 py-3">
        <div className="space-y-6">
          <RowsScroller value={scroller}>
            <MoveMenusProvider>
              <Views {...props} />
              {props.listsLoaded && (
                <>
                  {features.folder_tree && <FoldersSection {...props} />}
                  {features.albums_and_smart_albums && <AlbumsSection {...props} />}
                  {features.culling_and_tags && <TagsSection {...props} />}
                </>
              )}
            </MoveMenusProvider>
          </RowsScroller>
        </div>
      </div>
      <div className="grid shrink-0 grid-cols-2 gap-2 border-t border-subtle p-2.5">
        <Button size="sm" icon={FolderPlus} onClick={props.onOpenRootModal}>
          {t('nav.folders')}
        </Button>
        <Button size="sm" icon={Settings} title={t('settings.title')} onClick={props.onOpenSettings}>
          {t('nav.options')}
        </Button>
      </div>
    </aside>
  );
});
