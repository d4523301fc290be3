import { Suspense, useCallback, type ComponentType } from 'react';
import { LAYER_HOSTS } from './hosts';
import { useShell, type LayerProps } from './ShellContext';
import type { LayerName, Layers } from './state/useLayers';

function OpenLayer<Name extends LayerName>({ name, layer }: { name: Name; layer: Layers[Name] }) {
  const { close } = useShell().layers;
  const onClose = useCallback(() => close(name), [close, name]);
  const Host = LAYER_HOSTS[name] as ComponentType<LayerProps<Name>>;
  // A boundary for each, so that loading one layer does not hide the one that opened it.
  return (
    <Suspense>
      <Host layer={layer} onClose={onClose} />
    </Suspense>
  );
}

/** The open dialogs and viewers. */
export function LayerStack() {
  const { opened } = useShell().layers;
  return (Object.keys(LAYER_HOSTS) as LayerName[]).map((name) => {
    const layer = opened[name];
    return layer && <OpenLayer key={name} name={name} layer={layer} />;
  });
}
