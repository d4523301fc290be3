import { Tag as TagIcon } from 'lucide-react';
import { useMemo } from 'react';
import type { Tag } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import type { View } from '../state/useNavigation';
import { Row, RowName, ROW_HEIGHT } from './rows';
import { WindowedRows } from '@/ui/WindowedRows';

export interface TagsProps {
  activeView: View;
  tags: Tag[];
  selectedTagId: number | null;
  onSelectTag: (id: number) => void;
}

const keyOfTag = (tag: Tag) => tag.id;
const indentOf = (tag: Tag) => 10 + 12 * (tag.full_path.split(' > ').length - 1);

/** Beyond this height the list scrolls within itself. */
const MAX_HEIGHT = 168;

/** The tags that are in use. There may be tens of thousands, so only those in view exist on the page. */
export function TagsSection({ activeView, tags, selectedTagId, onSelectTag }: TagsProps) {
  const { t } = useI18n();
  const used = useMemo(() => tags.filter((tag) => tag.asset_count > 0), [tags]);
  if (used.length === 0) return null;
  return (
    <CollapsibleSection variant="sidebar" title={t('nav.tags')} badge={used.length} defaultOpen={false}>
      <WindowedRows items={used} keyOf={keyOfTag} rowHeight={ROW_HEIGHT} maxHeight={MAX_HEIGHT}>
        {(tag) => (
          <Row
            look={activeView === 'tag' && tag.id === selectedTagId ? 'selected' : 'normal'}
            className="pl-0! ring-inset"
          >
            <RowName
              icon={<TagIcon size={13} className="shrink-0 text-violet-400" />}
              title={tag.full_path}
              count={tag.asset_count}
              style={{ paddingLeft: indentOf(tag) }}
              onClick={() => onSelectTag(tag.id)}
            >
              {tag.name}
            </RowName>
          </Row>
        )}
      </WindowedRows>
    </CollapsibleSection>
  );
}
