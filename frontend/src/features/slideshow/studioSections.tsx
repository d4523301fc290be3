import { Info, Monitor, Timer } from 'lucide-react';
import { commandClient } from '@/client/commandClient';
import { useI18n } from '@/i18n/I18nProvider';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { Field, Select } from '@/ui/fields';
import { useAnswer } from '@/ui/useAnswer';
import { Amount, Flag, type SectionProps } from './studioControls';

const TRANSITIONS = [
  ['crossfade', 'slideshow.transCrossfade'],
  ['fade', 'slideshow.transFade'],
  ['slide', 'slideshow.transSlide'],
  ['none', 'slideshow.transNone'],
] as const;

const VIDEO_MODES = [
  ['clip', 'slideshow.videoClip'],
  ['full', 'slideshow.videoFull'],
  ['skip', 'slideshow.videoSkip'],
] as const;

const COLUMNS = 'grid grid-cols-2 gap-x-5 gap-y-3';

export function TimingSection(section: SectionProps) {
  const { config, change } = section;
  const { t } = useI18n();
  return (
    <CollapsibleSection
      icon={Timer}
      title={t('slideshow.timingTitle')}
      subtitle={`${t('slideshow.secPerPhoto', { sec: config.durationSec })} · ${config.transition}`}
    >
      <div className={COLUMNS}>
        <Amount
          {...section}
          field="durationSec"
          label="slideshow.durationLabel"
          min={2}
          max={20}
          describe={(sec) => t('slideshow.secShort', { sec })}
        />
        <Field label={t('slideshow.transition')}>
          <Select
            value={config.transition}
            options={TRANSITIONS.map(([value, text]) => ({ value, label: t(text) }))}
            onChange={(transition) => change({ transition })}
          />
        </Field>
        <div className="col-span-2 flex flex-wrap gap-x-6 gap-y-2">
          <Flag {...section} field="kenBurns" label="slideshow.kenBurns" />
          <Flag {...section} field="shuffle" label="slideshow.shuffle" />
          <Flag {...section} field="loop" label="slideshow.loop" />
        </div>
      </div>
    </CollapsibleSection>
  );
}

export function VideoSection(section: SectionProps) {
  const { config, change } = section;
  const { t } = useI18n();
  const monitors = useAnswer(commandClient.listMonitors).value ?? [];
  return (
    <CollapsibleSection
      icon={Monitor}
      title={t('slideshow.videoDisplayTitle')}
      subtitle={t(config.fullscreen ? 'slideshow.fullscreen' : 'slideshow.windowed')}
      defaultOpen={false}
    >
      <div className={COLUMNS}>
        <Field label={t('slideshow.videoPlayback')}>
          <Select
            value={config.videoMode}
            options={VIDEO_MODES.map(([value, text]) => ({ value, label: t(text) }))}
            onChange={(videoMode) => change({ videoMode })}
          />
        </Field>
        <Field label={t('slideshow.targetMonitor')}>
          <Select
            value={config.monitorIndex}
            options={[
              { value: null, label: t('slideshow.currentMonitor') },
              ...monitors.map(({ index, is_primary: isPrimary, width, height }) => ({
                value: index,
                label: `${t(isPrimary ? 'slideshow.mainMonitor' : 'slideshow.otherMonitor', { number: index + 1 })} (${width}×${height})`,
              })),
            ]}
            onChange={(monitorIndex) => change({ monitorIndex })}
          />
        </Field>
        {config.videoMode === 'clip' && (
          <Amount
            {...section}
            field="videoClipSec"
            label="slideshow.maxClipDuration"
            min={5}
            max={30}
            describe={(sec) => t('slideshow.secShort', { sec })}
          />
        )}
        <div className="self-center">
          <Flag {...section} field="fullscreen" label="slideshow.startFullscreen" />
        </div>
      </div>
    </CollapsibleSection>
  );
}

export function OverlaysSection(section: SectionProps) {
  const { t } = useI18n();
  return (
    <CollapsibleSection
      icon={Info}
      title={t('slideshow.overlaysTitle')}
      subtitle={t('slideshow.overlaysSub')}
      defaultOpen={false}
    >
      <div className={COLUMNS}>
        <Flag {...section} field="showOverlayDate" label="slideshow.overlayDate" />
        <Flag {...section} field="showOverlayFilename" label="slideshow.overlayFilename" />
        <Flag {...section} field="showOverlayRating" label="slideshow.overlayRating" />
        <Flag {...section} field="showOverlayCounter" label="slideshow.overlayCounter" />
      </div>
    </CollapsibleSection>
  );
}
