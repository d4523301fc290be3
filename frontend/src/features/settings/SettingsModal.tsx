import { SlidersHorizontal } from 'lucide-react';
import { useEffect, useState } from 'react';
import type { AiJobProgress, AiStatus, AppSettings, LibraryStats } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { Modal } from '@/ui/Modal';
import { SegmentedControl } from '@/ui/SegmentedControl';
import { useStableCallback } from '@/ui/useStableCallback';
import { AiTab } from './AiTab';
import { GeneralTab } from './GeneralTab';
import { ModulesTab } from './ModulesTab';
import { SystemTab } from './SystemTab';
import { useAiControls } from './useAiControls';
import { useCanvasColor } from './useCanvasColor';
import { useSettingsEditor } from './useSettingsEditor';
import { useStackRebuild, useStorage } from './useUpkeep';

const TABS = [
  { value: 'general', label: 'settings.tabGeneral' },
  { value: 'modules', label: 'settings.tabModules' },
  { value: 'ai', label: 'settings.tabAi' },
  { value: 'system', label: 'settings.tabSystem' },
] as const;

type Tab = (typeof TABS)[number]['value'];

interface Props {
  settings: AppSettings;
  stats: LibraryStats | null;
  aiStatus: AiStatus | null;
  aiJob: AiJobProgress;
  initialTab?: Tab;
  onRefreshAi: () => void;
  onSave: (settings: AppSettings) => void;
  onClose: () => void;
}

/** Calls `load` the first time that a tab is `shown`. */
function useFirstVisit(shown: boolean, load: () => void) {
  const [visited, setVisited] = useState(shown);
  if (shown && !visited) setVisited(true);
  const loadNow = useStableCallback(load);
  useEffect(() => {
    if (visited) loadNow();
  }, [visited, loadNow]);
}

/** Every change takes effect at once. The tabs' state lives here, so that an action goes on behind another tab. */
export function SettingsModal({ settings, stats, aiStatus, aiJob, initialTab = 'general', ...props }: Props) {
  const { t } = useI18n();
  const [tab, setTab] = useState(initialTab);
  const editor = useSettingsEditor(settings, props.onSave);
  const canvas = useCanvasColor(settings.canvas_bg, (canvas_bg) => editor.change({ canvas_bg }));
  const stacks = useStackRebuild();
  const ai = useAiControls(props.onRefreshAi);
  const storage = useStorage();
  useFirstVisit(tab === 'ai', props.onRefreshAi);
  useFirstVisit(tab === 'system', storage.load);

  return (
    <Modal
      icon={SlidersHorizontal}
      title={t('settings.title')}
      subtitle={t('settings.subtitle')}
      className="h-208 max-h-[86vh] max-w-3xl"
      bodyClassName="flex flex-col"
      closeOnEscape={false}
      onClose={props.onClose}
      toolbar={
        <SegmentedControl
          label={t('settings.title')}
          value={tab}
          options={TABS.map(({ value, label }) => ({ value, label: t(label) }))}
          onChange={setTab}
        />
      }
    >
      {/* Keyed, so that each tab starts at its top. */}
      <div key={tab} className="space-y-4 overflow-y-auto px-6 py-5">
        {tab === 'general' && <GeneralTab editor={editor} canvas={canvas} stacks={stacks} />}
        {tab === 'modules' && <ModulesTab editor={editor} />}
        {tab === 'ai' && <AiTab editor={editor} status={aiStatus} job={aiJob} controls={ai} />}
        {tab === 'system' && stats && <SystemTab stats={stats} storage={storage} />}
      </div>
    </Modal>
  );
}
