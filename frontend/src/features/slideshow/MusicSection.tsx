import { FolderOpen, Music, Trash2 } from 'lucide-react';
import { commandClient } from '@/client/commandClient';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { cx } from '@/ui/cx';
import { CARD, MUTED_TEXT } from '@/ui/styles';
import { ignoreFailure } from '@/ui/useRequest';
import { useStableCallback } from '@/ui/useStableCallback';
import { Amount, type SectionProps } from './studioControls';

const LISTED_TRACKS = 10;
const VOLUME_STEP = 0.05;

const percentOf = (share: number) => Math.round(share * 100);

function TrackList({ paths }: { paths: string[] }) {
  const { t } = useI18n();
  const unlisted = paths.length - LISTED_TRACKS;
  return (
    <ol className={cx(CARD, 'space-y-0.5 px-3 py-2 text-[12px]')}>
      {paths.slice(0, LISTED_TRACKS).map((path, index) => (
        <li key={index} className="truncate">{`${index + 1}. ${path.split('/').at(-1)}`}</li>
      ))}
      {unlisted > 0 && <li className={MUTED_TEXT}>{t('slideshow.moreTracks', unlisted)}</li>}
    </ol>
  );
}

export function MusicSection(section: SectionProps) {
  const { config, change } = section;
  const { t } = useI18n();
  const count = config.musicPaths.length;

  // A large folder answers late, and the configuration may have changed by then.
  const append = useStableCallback((paths: string[]) => {
    if (paths.length > 0) change({ musicPaths: [...config.musicPaths, ...paths] });
  });
  const chooseTracks = () => commandClient.pickAudioFiles(t('dialog.pickAudio')).then(append);
  async function chooseFolder() {
    const folder = await commandClient.pickDirectory(t('dialog.pickFolder'));
    if (folder) await commandClient.listAudioFilesInDir(folder).then(append, ignoreFailure);
  }

  return (
    <CollapsibleSection
      icon={Music}
      title={t('slideshow.musicTitle')}
      subtitle={count > 0 ? t('slideshow.tracksSelected', count) : t('slideshow.optional')}
      defaultOpen={count > 0}
    >
      <div className="flex gap-2">
        <Button size="sm" icon={Music} onClick={chooseTracks}>
          {t('slideshow.chooseTracks')}
        </Button>
        <Button size="sm" icon={FolderOpen} onClick={chooseFolder}>
          {t('slideshow.chooseFolder')}
        </Button>
        {count > 0 && (
          <Button
            size="sm"
            variant="ghost"
            icon={Trash2}
            className="ml-auto"
            onClick={() => change({ musicPaths: [] })}
          >
            {t('slideshow.clear')}
          </Button>
        )}
      </div>
      {count > 0 && (
        <div className="mt-3 space-y-3">
          <TrackList paths={config.musicPaths} />
          <div className="grid grid-cols-2 gap-5">
            <Amount
              {...section}
              field="musicVolume"
              label="slideshow.musicVolume"
              max={1}
              step={VOLUME_STEP}
              describe={(share) => `${percentOf(share)}%`}
            />
            <Amount
              {...section}
              field="duckVolume"
              label="slideshow.duckVolume"
              max={0.5}
              step={VOLUME_STEP}
              describe={(share) => t('slideshow.duckTo', { pct: percentOf(share) })}
            />
          </div>
        </div>
      )}
    </CollapsibleSection>
  );
}
