import { Check, Folder, FolderPlus, HardDrive, Lock, LockOpen, WifiOff } from 'lucide-react';
import { useEffect, useState, type ComponentProps, type DragEvent } from 'react';
import type { FeatureFlags, FolderNode, Root } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { IconButton } from '@/ui/Button';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { cx } from '@/ui/cx';
import { FOCUS_RING } from '@/ui/styles';
import { useStableCallback } from '@/ui/useStableCallback';
import { idsOf, moveIdToTarget, swapAdjacentIds } from '../state/ordering';
import type { View } from '../state/useNavigation';
import { DashedButton, ReorderButtons, Row, RowActions, RowChevron, RowCount, RowName, type RowLook } from './rows';
import { SubFolderList } from './SubFolderList';
import { useOpenFlags } from './tree';

export interface FoldersProps {
  features: FeatureFlags;
  activeView: View;
  roots: Root[];
  selectedRootId: number | null;
  selectedRelDir: string | null;
  folderNodesByRoot: Record<number, FolderNode[]>;
  excludedTimelineRootIds: number[];
  onSelectFolder: (rootId: number, relDir: string | null) => void;
  onExpandRoot: (rootId: number) => void;
  onToggleTimelineRoot: (rootId: number) => void;
  onToggleRootReadOnly: (root: Root) => void;
  onReorderRoots: (ids: number[]) => void;
  onOpenRootModal: () => void;
  onRefreshVolumes: () => void;
}

/** Reordering by the web view's own drag and drop. */
function useRootDrag({ roots, onReorderRoots }: FoldersProps) {
  const [rootDragId, setRootDragId] = useState<number | null>(null);
  const [overId, setOverId] = useState<number | null>(null);

  function end() {
    setRootDragId(null);
    setOverId(null);
  }

  function handlersFor({ id }: Root): ComponentProps<'div'> {
    function accept(event: DragEvent) {
      if (rootDragId === null) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'move';
      setOverId(id);
    }
    return {
      draggable: roots.length > 1,
      onDragStart({ dataTransfer }) {
        // WebKit delivers no drop for a drag that carries no data.
        dataTransfer.setData('text/plain', String(id));
        dataTransfer.effectAllowed = 'move';
        setRootDragId(id);
      },
      onDragEnter: accept,
      onDragOver: accept,
      onDrop(event) {
        event.preventDefault();
        if (rootDragId !== null && rootDragId !== id) onReorderRoots(moveIdToTarget(idsOf(roots), rootDragId, id));
        end();
      },
      onDragEnd: end,
    };
  }
  return { handlersFor, dropTargetId: overId === rootDragId ? null : overId };
}

function TimelineBox({ included, onClick }: { included: boolean; onClick: () => void }) {
  const { t } = useI18n();
  return (
    <button
      type="button"
      role="checkbox"
      aria-checked={included}
      title={t(included ? 'nav.timelineFolderActive' : 'nav.timelineFolderInactive')}
      onClick={onClick}
      className={cx(
        'mr-0.5 flex size-[16px] shrink-0 cursor-pointer items-center justify-center rounded-[5px] border transition',
        FOCUS_RING,
        included
          ? 'border-indigo-500 bg-indigo-500 text-white'
          : 'border-stone-300 bg-white text-transparent dark:border-white/25 dark:bg-white/5',
      )}
    >
      <Check size={11} strokeWidth={3} />
    </button>
  );
}

interface RootRowProps {
  root: Root;
  index: number;
  open: boolean;
  onToggle: () => void;
  drag: ReturnType<typeof useRootDrag>;
  section: FoldersProps;
}

function RootRow({ root, index, open, onToggle, drag, section }: RootRowProps) {
  const { t } = useI18n();
  const { roots } = section;
  const included = !section.excludedTimelineRootIds.includes(root.id);
  const selected = section.activeView === 'folder' && section.selectedRootId === root.id && !section.selectedRelDir;
  const restingLook: RowLook = selected ? 'selected' : included ? 'normal' : 'muted';
  return (
    <Row
      look={drag.dropTargetId === root.id ? 'dropTarget' : restingLook}
      className="gap-0.5!"
      {...drag.handlersFor(root)}
    >
      <RowChevron open={open} label={root.display_name} onClick={onToggle} />
      {section.features.timeline_view && (
        <TimelineBox included={included} onClick={() => section.onToggleTimelineRoot(root.id)} />
      )}
      <RowName
        icon={
          <Folder
            size={14}
            className={cx('shrink-0 fill-current/20', root.is_online && included ? 'text-sky-500' : 'text-stone-400')}
          />
        }
        title={root.abs_path}
        className={cx('pl-0.5', !included && !selected && 'opacity-60')}
        onClick={() => section.onSelectFolder(root.id, null)}
      >
        {root.display_name}
      </RowName>
      {roots.length > 1 && (
        <RowActions>
          <ReorderButtons
            index={index}
            count={roots.length}
            onMove={(step) => section.onReorderRoots(swapAdjacentIds(idsOf(roots), index, step))}
          />
        </RowActions>
      )}
      {!root.is_online && (
        <span title={t('grid.offline')} className="shrink-0 text-rose-500">
          <WifiOff size={12} />
        </span>
      )}
      <RowCount count={root.asset_count} />
      <IconButton
        size="xs"
        icon={root.read_only ? Lock : LockOpen}
        className={root.read_only ? '*:text-emerald-500' : '*:text-orange-500'}
        title={t(root.read_only ? 'folders.unlockTempTitle' : 'folders.relockTitle')}
        onClick={() => section.onToggleRootReadOnly(root)}
      />
    </Row>
  );
}

/** The linked roots, each with its sub-folders. */
export function FoldersSection(props: FoldersProps) {
  const { t } = useI18n();
  const { roots } = props;
  const flags = useOpenFlags(false);
  const drag = useRootDrag(props);

  function toggle(rootId: number) {
    if (!flags.isOpen(rootId)) props.onExpandRoot(rootId);
    flags.toggle(rootId);
  }

  // Every reload of the library brings a new list of roots. A move, an archive mark or an edited copy changes the
  // sub-folders as well as the root's count, so those of the open roots are asked for again with it.
  const reloadOpenRoots = useStableCallback(() => {
    for (const { id } of roots) if (flags.isOpen(id)) props.onExpandRoot(id);
  });
  useEffect(reloadOpenRoots, [roots, reloadOpenRoots]);

  const shownDirOf = (root: Root) =>
    props.activeView === 'folder' && props.selectedRootId === root.id ? props.selectedRelDir : null;

  return (
    <CollapsibleSection
      variant="sidebar"
      title={t('nav.folders')}
      badge={roots.length || null}
      actions={
        <>
          <IconButton size="sm" icon={HardDrive} title={t('nav.refreshVolumes')} onClick={props.onRefreshVolumes} />
          <IconButton size="sm" icon={FolderPlus} title={t('nav.manageFolders')} onClick={props.onOpenRootModal} />
        </>
      }
    >
      {roots.length === 0 && (
        <DashedButton icon={FolderPlus} hint={t('nav.linkFirstFolderSub')} onClick={props.onOpenRootModal}>
          {t('nav.linkFirstFolder')}
        </DashedButton>
      )}
      {roots.map((root, index) => (
        <div key={root.id}>
          <RootRow
            root={root}
            index={index}
            open={flags.isOpen(root.id)}
            onToggle={() => toggle(root.id)}
            drag={drag}
            section={props}
          />
          {flags.isOpen(root.id) && (
            <SubFolderList
              nodes={props.folderNodesByRoot[root.id]}
              selectedRelDir={shownDirOf(root)}
              onSelect={(relDir) => props.onSelectFolder(root.id, relDir)}
            />
          )}
        </div>
      ))}
    </CollapsibleSection>
  );
}
