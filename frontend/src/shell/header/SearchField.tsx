import { Search, Sparkles, X } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { useShell } from '../ShellContext';

export function SearchField() {
  const { t } = useI18n();
  const { features, filters } = useShell();
  const aiMode = filters.aiSearchMode && features.ai_semantic_search;
  const Mark = aiMode ? Sparkles : Search;
  return (
    <div role="search" className="flex w-full max-w-md items-center gap-1.5">
      <label
        className={cx(
          'flex h-8.5 min-w-0 flex-1 cursor-text items-center gap-2 rounded-xl border bg-white pr-1.5 pl-3 transition focus-within:border-indigo-400 focus-within:ring-2 dark:bg-white/5',
          'ring-indigo-500/25 dark:ring-indigo-400/30',
          aiMode ? 'border-indigo-400 ring-2' : 'border-stone-200 dark:border-white/10',
        )}
      >
        <Mark size={14} className={cx('shrink-0', aiMode ? 'text-indigo-500' : 'text-stone-400')} />
        <input
          type="text"
          spellCheck={false}
          className="w-full min-w-0 text-[12.5px] text-ellipsis outline-none"
          placeholder={t(aiMode ? 'header.aiSearchPlaceholder' : 'header.searchPlaceholder')}
          value={filters.searchText}
          onChange={(event) => filters.change({ searchText: event.target.value })}
        />
        {filters.searchText && (
          <IconButton
            icon={X}
            size="xs"
            title={t('status.clearSelection')}
            onClick={() => filters.change({ searchText: '' })}
          />
        )}
      </label>
      {features.ai_semantic_search && (
        <Button
          size="sm"
          variant={aiMode ? 'primary' : 'secondary'}
          icon={Sparkles}
          title={t('header.aiToggleTitle')}
          aria-pressed={aiMode}
          onClick={() => filters.change({ aiSearchMode: !aiMode })}
        >
          {t('header.aiMode')}
        </Button>
      )}
    </div>
  );
}
