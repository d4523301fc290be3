import { useI18n } from '@/i18n/I18nProvider';
import type { Translate } from '@/i18n/languages';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { cx } from '@/ui/cx';
import { MUTED_TEXT } from '@/ui/styles';
import { SwitchRow } from './rows';
import type { Feature, SettingsEditor } from './useSettingsEditor';

interface Group {
  title: string;
  subtitle: string;
  defaultOpen: boolean;
  switches: [feature: Feature, label: string, description: string][];
}

const groupsIn = (t: Translate): Group[] => [
  {
    title: `${t('filter.view')} & ${t('nav.timeline')}`,
    subtitle: [t('nav.timeline'), t('nav.folders'), t('nav.map')].join(', '),
    defaultOpen: true,
    switches: [
      ['timeline_view', t('nav.timeline'), t('settings.subtitle')],
      ['folder_tree', t('nav.folders'), t('folders.subtitle')],
      ['offline_map', t('map.title'), t('nav.map')],
      ['on_this_day', t('otd.settingsTitle'), t('otd.settingsDesc')],
    ],
  },
  {
    title: `${t('inspector.orgAndTags')} & ${t('header.filter')}`,
    subtitle: [t('nav.albums'), t('nav.tags'), t('filter.stacks')].join(', '),
    defaultOpen: true,
    switches: [
      ['advanced_filters', t('header.filter'), t('header.filterTitle')],
      ['albums_and_smart_albums', t('nav.albums'), t('nav.createAlbum')],
      [
        'culling_and_tags',
        t('inspector.orgAndTags'),
        `${t('nav.tags')} · ${t('filter.pick')}/${t('filter.reject')} · XMP`,
      ],
      ['live_burst_stacking', t('filter.stacks'), t('filter.stacksTitle')],
    ],
  },
  {
    title: `${t('header.slideshow')}, ${t('nav.archive')} & ${t('settings.tabAi')}`,
    subtitle: t('settings.aiOfflineTitle'),
    defaultOpen: false,
    switches: [
      ['slideshow_studio', t('header.slideshow'), t('header.slideshowTitle')],
      ['archive_converter', t('filter.legacyVideos'), t('inspector.convertVideo')],
      ['ai_face_recognition', t('people.title'), t('settings.aiIntegrated')],
      ['ai_semantic_search', t('settings.aiScanSemantic'), t('header.aiToggleTitle')],
    ],
  },
];

/** The switches of all features. */
export function ModulesTab({ editor }: { editor: SettingsEditor }) {
  const { t } = useI18n();
  return (
    <>
      <p className={cx('text-[12px]', MUTED_TEXT)}>{t('settings.modulesIntro')}</p>
      {groupsIn(t).map(({ switches, ...section }) => (
        <CollapsibleSection key={section.title} {...section}>
          <div className="space-y-3">
            {switches.map(([feature, label, description]) => (
              <SwitchRow key={feature} label={label} description={description} {...editor.switchOf(feature)} />
            ))}
          </div>
        </CollapsibleSection>
      ))}
    </>
  );
}
