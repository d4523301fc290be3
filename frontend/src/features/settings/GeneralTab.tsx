import { Globe, Layers, Moon, Palette, Sun } from 'lucide-react';
import { useI18n } from '@/i18n/I18nProvider';
import { supportedLanguages } from '@/i18n/languages';
import { Button } from '@/ui/Button';
import { ChoiceCards } from '@/ui/ChoiceCards';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { CanvasBox } from './CanvasBox';
import { OutcomeBox, SettingRow, SwitchRow } from './rows';
import type { CanvasColor } from './useCanvasColor';
import type { SettingsEditor } from './useSettingsEditor';
import type { StackRebuild } from './useUpkeep';

interface Props {
  editor: SettingsEditor;
  canvas: CanvasColor;
  stacks: StackRebuild;
}

function LanguageSection({ editor }: Pick<Props, 'editor'>) {
  const { t, lang } = useI18n();
  return (
    <section className="space-y-2.5">
      <SettingRow icon={Globe} label={t('settings.language')} description={t('settings.languageDesc')} />
      <div className="grid grid-cols-3 gap-2">
        {supportedLanguages.map(({ code, label }) => (
          <Button
            key={code}
            lang={code}
            aria-pressed={code === lang}
            tone={code === lang && 'indigo'}
            onClick={() => editor.change({ language: code })}
          >
            <span className="flex-1 text-left">{label}</span>
            <span className="text-[10px] uppercase opacity-60">{code}</span>
          </Button>
        ))}
      </div>
    </section>
  );
}

function AppearanceSection({ editor, canvas }: Omit<Props, 'stacks'>) {
  const { t } = useI18n();
  const { theme } = editor.settings;
  return (
    <section className="space-y-2.5">
      <SettingRow icon={Palette} label={t('settings.appearance')} />
      <ChoiceCards
        value={theme}
        choices={[
          { value: 'light', icon: Sun, label: t('settings.themeLight'), description: t('settings.themeLightDesc') },
          { value: 'dark', icon: Moon, label: t('settings.themeDark'), description: t('settings.themeDarkDesc') },
        ]}
        onChange={(chosen) => editor.change({ theme: chosen, theme_explicit: true })}
      />
      <CanvasBox canvas={canvas} dark={theme === 'dark'} />
    </section>
  );
}

function IndexingSection({ editor, stacks }: Omit<Props, 'canvas'>) {
  const { t } = useI18n();
  const { settings } = editor;
  const { busy } = stacks.outcome;
  return (
    <CollapsibleSection icon={Layers} title={t('settings.indexingAndStacks')} subtitle={t('settings.indexingSub')}>
      <div className="space-y-3.5">
        <SwitchRow
          label={t('settings.filenameDate')}
          description={t('settings.filenameDateDesc')}
          checked={settings.filename_date_heuristic}
          onChange={(on) => editor.change({ filename_date_heuristic: on })}
        />
        {settings.features.live_burst_stacking && (
          <>
            <SettingRow label={t('settings.rebuildStacks')} description={t('settings.rebuildStacksDesc')}>
              <Button size="sm" disabled={busy} onClick={stacks.rebuild}>
                {t(busy ? 'settings.rebuilding' : 'settings.rebuildStacks')}
              </Button>
            </SettingRow>
            <OutcomeBox outcome={stacks.outcome} />
          </>
        )}
      </div>
    </CollapsibleSection>
  );
}

export function GeneralTab({ editor, canvas, stacks }: Props) {
  return (
    <>
      <LanguageSection editor={editor} />
      <AppearanceSection editor={editor} canvas={canvas} />
      <IndexingSection editor={editor} stacks={stacks} />
    </>
  );
}
