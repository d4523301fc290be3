import { useEffect, useRef } from 'react';
import { ignoreFailure } from '@/ui/useRequest';

interface Amplifier {
  context: AudioContext;
  stage: GainNode;
}

/** None where the web view refuses: the video then plays on as it is. */
function amplify(element: HTMLMediaElement): Amplifier | null {
  try {
    const context = new AudioContext();
    const stage = context.createGain();
    context.createMediaElementSource(element).connect(stage).connect(context.destination);
    return { context, stage };
  } catch {
    return null;
  }
}

/** Multiplies the element's sound by `boost`. It takes the detour through Web Audio only once that is above 1. */
export function useAudioBoost(element: HTMLMediaElement | null, boost: number) {
  const amplifier = useRef<Amplifier | null>(null);

  useEffect(() => {
    if (!element) return;
    return () => {
      amplifier.current?.context.close().catch(ignoreFailure);
      amplifier.current = null;
    };
  }, [element]);

  useEffect(() => {
    if (element && boost > 1) amplifier.current ??= amplify(element);
    if (!amplifier.current) return;
    const { context, stage } = amplifier.current;
    stage.gain.value = boost;
    if (context.state === 'suspended') context.resume().catch(ignoreFailure);
  }, [element, boost]);
}
