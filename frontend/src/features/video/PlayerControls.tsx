import { Archive, Maximize, Pause, Play, Volume2, VolumeX, Zap } from 'lucide-react';
import type { ReactNode } from 'react';
import type { VideoPlaybackInfo } from '@/client/records';
import { formatDuration } from '@/i18n/format';
import { useI18n } from '@/i18n/I18nProvider';
import { Button, IconButton } from '@/ui/Button';
import { cx } from '@/ui/cx';
import { Select } from '@/ui/fields';
import { Pill } from '@/ui/Pill';
import { RangeSlider } from '@/ui/RangeSlider';
import { MUTED_TEXT } from '@/ui/styles';
import type { Player } from './usePlayer';

const BOOST_STEP = 0.5;
const MAX_BOOST = 2;
const RATES = [0.5, 1, 1.5, 2].map((value) => ({ value, label: `${value}×` }));
const ASPECTS = [
  { value: 'auto', label: 'Auto' },
  { value: '4:3', label: '4:3' },
  { value: '16:9', label: '16:9' },
] as const;

function Timeline({ player }: { player: Player }) {
  return (
    <div className="flex items-center gap-3 text-[12px] tabular-nums">
      <span role="timer" className="min-w-10 text-right">
        {formatDuration(player.shownSec) || '0:00'}
      </span>
      <RangeSlider
        className="flex-1"
        max={Math.max(player.durationSec, 1)}
        step={0.5}
        value={player.shownSec}
        onChange={player.seek}
        onPointerUp={player.commitSeek}
        onMouseUp={player.commitSeek}
        onKeyUp={player.commitSeek}
        onBlur={player.commitSeek}
      />
      <span className={cx('min-w-10', MUTED_TEXT)}>{formatDuration(player.durationSec) || '—'}</span>
    </div>
  );
}

function OutputControls({ player: { output, changeOutput } }: { player: Player }) {
  const { t } = useI18n();
  const isSilent = output.muted || output.volume === 0;
  return (
    <>
      <IconButton
        icon={isSilent ? VolumeX : Volume2}
        tone={isSilent && 'rose'}
        title={t('video.muteTitle')}
        onClick={() => changeOutput({ muted: !output.muted })}
      />
      <RangeSlider
        className="w-22"
        title={t('video.volumeTitle')}
        max={1}
        step={0.05}
        value={output.muted ? 0 : output.volume}
        onChange={(volume) => changeOutput({ volume, muted: volume === 0 })}
      />
      <Button
        size="sm"
        icon={Zap}
        tone={output.boost > 1 && 'amber'}
        title={t('video.boostTitle')}
        onClick={() => changeOutput({ boost: output.boost < MAX_BOOST ? output.boost + BOOST_STEP : 1 })}
      >
        {t('video.boostLabel', { pct: output.boost * 100 })}
      </Button>
      <Select
        compact
        title={t('video.speedTitle')}
        value={output.rate}
        options={RATES}
        onChange={(rate) => changeOutput({ rate })}
      />
    </>
  );
}

function ModeBadge({ info, transcode }: { info: VideoPlaybackInfo; transcode: boolean }) {
  const { t } = useI18n();
  const facts = [
    transcode ? 'Universal-Engine' : t('video.direct'),
    info.video_codec,
    info.is_interlaced && 'Interlaced',
  ];
  return (
    <Pill
      tone={transcode ? 'violet' : 'emerald'}
      title={`Codec: ${info.video_codec || '?'} / Audio: ${info.audio_codec || t('video.audioNone')}`}
    >
      {facts.filter(Boolean).join(' • ')}
    </Pill>
  );
}

function Labelled({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className={cx('flex items-center gap-1.5 text-[11px]', MUTED_TEXT)}>
      {label}
      {children}
    </label>
  );
}

function PictureControls({ player: { choice, changeStream } }: { player: Player }) {
  const { t } = useI18n();
  return (
    <>
      <Labelled label="Deint:">
        <Select
          compact
          title={t('video.deintTitle')}
          value={choice.deint}
          options={[
            { value: 'auto', label: 'Auto' },
            { value: 'on', label: t('video.deintOn') },
            { value: 'off', label: t('video.deintOff') },
          ]}
          onChange={(deint) => changeStream({ deint })}
        />
      </Labelled>
      <Labelled label={t('video.aspectLabel')}>
        <Select
          compact
          title={t('video.aspectTitle')}
          value={choice.aspect}
          options={ASPECTS}
          onChange={(aspect) => changeStream({ aspect })}
        />
      </Labelled>
    </>
  );
}

interface Props {
  player: Player;
  /** Without it there is no converter button. */
  onOpenConverter?: () => void;
  onToggleFullscreen: () => void;
}

export function PlayerControls({ player, onOpenConverter, onToggleFullscreen }: Props) {
  const { t } = useI18n();
  return (
    <div className="shrink-0 space-y-2 rounded-2xl border border-white/10 bg-zinc-900 px-4 py-3">
      <Timeline player={player} />
      <div className="flex flex-wrap items-center justify-between gap-x-4 gap-y-2">
        <div className="flex items-center gap-2">
          <IconButton
            variant="primary"
            icon={player.playing ? Pause : Play}
            title={t('video.playPauseTitle')}
            onClick={player.togglePlay}
          />
          <OutputControls player={player} />
        </div>
        <div className="flex flex-wrap items-center gap-2">
          {player.info && <ModeBadge info={player.info} transcode={player.transcode} />}
          <PictureControls player={player} />
          {onOpenConverter && (
            <Button size="sm" tone="violet" icon={Archive} title={t('video.archiveTitle')} onClick={onOpenConverter}>
              {t('video.archiveBtn')}
            </Button>
          )}
          <IconButton icon={Maximize} title={t('video.fullscreenTitle')} onClick={onToggleFullscreen} />
        </div>
      </div>
    </div>
  );
}
