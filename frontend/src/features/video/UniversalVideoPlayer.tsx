import { useEffect, useRef } from 'react';
import { commandClient } from '@/client/commandClient';
import type { Asset } from '@/client/records';
import { useI18n } from '@/i18n/I18nProvider';
import { cx } from '@/ui/cx';
import { MUTED_TEXT } from '@/ui/styles';
import { ignoreFailure } from '@/ui/useRequest';
import { useStableCallback } from '@/ui/useStableCallback';
import { PlayerControls } from './PlayerControls';
import { ErrorPanel, LoadingLayer, OfflinePanel } from './playerPanels';
import { StreamVideo } from './StreamVideo';
import { usePlayer, type Player } from './usePlayer';

interface Props {
  asset: Asset;
  autoPlay?: boolean;
  /** Given, every change of it pauses or plays. */
  paused?: boolean;
  /** Switches the Space key off. */
  suspendShortcuts?: boolean;
  initialStartSec?: number;
  showConverterButton?: boolean;
  onOpenConverter?: (asset: Asset) => void;
  onEnded?: () => void;
  /** The video is offline, or every way of playing it has failed. */
  onUnplayable?: () => void;
}

function useSpaceKey(active: boolean, onPress: () => void) {
  const press = useStableCallback(onPress);
  useEffect(() => {
    if (!active) return;
    const handle = (event: KeyboardEvent) => {
      if (event.code !== 'Space' || document.activeElement?.matches('input, textarea, select, button')) return;
      event.preventDefault();
      press();
    };
    window.addEventListener('keydown', handle);
    return () => window.removeEventListener('keydown', handle);
  }, [active, press]);
}

function leaveFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(ignoreFailure);
}

function toggleFullscreen(element: HTMLElement | null) {
  if (document.fullscreenElement) leaveFullscreen();
  else element?.requestFullscreen().catch(ignoreFailure);
}

function Picture({ player, asset, autoPlay }: { player: Player; asset: Asset; autoPlay: boolean }) {
  const { t } = useI18n();
  const { stream, error, videoRef } = player;
  if (error) {
    const openExternal = () => void commandClient.openExternal(asset.abs_path).catch(ignoreFailure);
    return <ErrorPanel error={error} onForceTranscode={player.forceTranscode} onOpenExternal={openExternal} />;
  }
  return (
    <>
      {stream ? (
        <StreamVideo
          key={stream.serial}
          ref={videoRef}
          stream={stream}
          output={player.output}
          autoPlay={autoPlay}
          onClick={player.togglePlay}
          {...player.listeners}
        />
      ) : (
        <p className={cx('mb-10 self-end text-[12px]', MUTED_TEXT)}>{t('video.initEngine')}</p>
      )}
      {player.loading && <LoadingLayer transcode={player.transcode} />}
    </>
  );
}

function AssetPlayer(props: Props) {
  const { asset, autoPlay = true, initialStartSec = 0, showConverterButton = true, onOpenConverter } = props;
  const player = usePlayer({ asset, initialStartSec, paused: props.paused, onEnded: props.onEnded });
  const column = useRef<HTMLDivElement>(null);
  useSpaceKey(!props.suspendShortcuts, player.togglePlay);

  const offline = !asset.is_online || player.info?.is_online === false;
  const unplayable = offline || Boolean(player.error);
  const reportUnplayable = useStableCallback(() => props.onUnplayable?.());
  useEffect(() => {
    if (unplayable) reportUnplayable();
  }, [unplayable, reportUnplayable]);

  function openConverter() {
    // The dialog would open unseen, behind the full screen.
    leaveFullscreen();
    onOpenConverter?.(asset);
  }

  // It is dark in both themes, like everything around a picture.
  return (
    <div ref={column} className="dark mx-auto flex size-full max-w-6xl flex-col gap-3 text-stone-100 scheme-dark">
      {offline ? (
        <OfflinePanel />
      ) : (
        <>
          <div className="relative flex min-h-0 flex-1 items-center justify-center overflow-hidden rounded-2xl bg-black">
            <Picture player={player} asset={asset} autoPlay={autoPlay} />
          </div>
          <PlayerControls
            player={player}
            onOpenConverter={showConverterButton && onOpenConverter ? openConverter : undefined}
            onToggleFullscreen={() => toggleFullscreen(column.current)}
          />
        </>
      )}
    </div>
  );
}

/** Plays any catalog video: as it is where the web view can, else as a live transcode. It fills its container. */
export function UniversalVideoPlayer(props: Props) {
  return <AssetPlayer key={props.asset.id} {...props} />;
}
