import { Info, X } from 'lucide-react';
import { useState } from 'react';
import type { AssetDetail } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { Notice } from '@/ui/Notice';
import { scrollIntoSight } from '@/ui/scrollIntoSight';
import { MUTED_TEXT } from '@/ui/styles';
import { useStableCallback } from '@/ui/useStableCallback';
import { RowsScroller } from '@/ui/WindowedRows';
import { ActionTiles, Preview, RatingRow, Summary } from './AssetOverview';
import { FileSection, MoreActionsSection, TechSection } from './fileSections';
import type { BlockProps, InspectorProps } from './inspectorProps';
import { NameLine } from './NameLine';
import { OrganiseSection } from './OrganiseSection';
import { PeopleSection } from './PeopleSection';
import { StackSection } from './StackSection';

function NothingSelected() {
  const { t } = useI18n();
  return (
    <div className="m-auto flex flex-col items-center gap-1.5 p-8 text-center">
      <Info size={28} className="mb-2 text-stone-300 dark:text-stone-600" />
      <p className="text-sm font-semibold">{t('inspector.noneSelected')}</p>
      <p className={cx('text-[12px]', MUTED_TEXT)}>{t('inspector.noneSelectedDesc')}</p>
    </div>
  );
}

/** Stays mounted from one asset to the next, so that the sections stay as the user opened them. */
function AssetBlocks(props: InspectorProps & { detail: AssetDetail }) {
  const asset = props.detail.item;
  const assetKey = `${asset.id} ${asset.stack_id}`;
  const [feedback, setFeedback] = useState({ assetKey, text: '' });
  if (feedback.assetKey !== assetKey) setFeedback({ assetKey, text: '' });

  const isShown = useStableCallback((assetId: number) => assetId === asset.id);
  const report = (outcome: unknown) => setFeedback((old) => ({ ...old, text: String(outcome) }));
  const block: BlockProps = { ...props, asset, isShown, report };
  // Held as state, since the long lists inside can measure against it only once it exists.
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);

  return (
    <div ref={setScroller} className="min-h-0 flex-1 space-y-3.5 overflow-y-auto p-4">
      <Preview {...block} />
      <div className="space-y-0.5">
        <NameLine key={assetKey} {...block} />
        <Summary {...block} />
      </div>
      <RatingRow {...block} />
      <ActionTiles {...block} />
      {feedback.text && (
        <Notice key={feedback.text} ref={scrollIntoSight} tone="indigo" role="status">
          {feedback.text}
        </Notice>
      )}
      <OrganiseSection {...block} />
      <RowsScroller value={scroller}>
        <PeopleSection {...block} />
      </RowsScroller>
      <StackSection {...block} />
      <TechSection {...block} />
      <FileSection {...block} />
      <MoreActionsSection {...block} />
    </div>
  );
}

/** The details of the focused asset, at the right edge of the window. */
export function InspectorPanel(props: InspectorProps) {
  const { t } = useI18n();
  const { detail } = props;
  return (
    <aside
      aria-label={t('inspector.title')}
      className={cx('flex shrink-0 flex-col border-l border-subtle bg-panel', detail ? 'w-[348px]' : 'w-[280px]')}
    >
      <header className="flex h-15 shrink-0 items-center justify-between border-b border-subtle px-4">
        <h2 className="text-sm font-semibold">{t('inspector.title')}</h2>
        <IconButton icon={X} title={t('inspector.close')} onClick={props.onClose} />
      </header>
      {detail ? <AssetBlocks {...props} detail={detail} /> : <NothingSelected />}
    </aside>
  );
}
