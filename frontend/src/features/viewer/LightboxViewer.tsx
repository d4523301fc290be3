import { useEffect, useRef } from 'react';
import type { Asset } from '@/client/records';
import { EditPanel } from '@/features/editor/EditPanel';
import { keepTabInside } from '@/ui/focusTrap';
import { LEVEL } from '@/ui/layerKeys';
import { PictureArea } from './PictureArea';
import { useViewer, type ViewerProps } from './useViewer';
import { useViewerKeys } from './useViewerKeys';
import { ViewerHeader } from './ViewerHeader';

function OpenViewer({ asset, ...props }: ViewerProps & { asset: Asset }) {
  const viewer = useViewer(props, asset);
  useViewerKeys(viewer);

  // A field of the main screen that kept the focus would swallow the keys.
  const layer = useRef<HTMLDivElement>(null);
  useEffect(() => layer.current?.focus(), []);

  // It is dark in both themes, like everything around a picture.
  return (
    <div
      ref={layer}
      role="dialog"
      aria-modal
      aria-label={asset.file_name}
      tabIndex={-1}
      onKeyDown={keepTabInside}
      className="dark fixed inset-0 flex flex-col bg-black/95 text-stone-100 scheme-dark backdrop-blur-md outline-none select-none"
      style={{ zIndex: LEVEL.dialog }}
    >
      <ViewerHeader viewer={viewer} />
      <div className="flex min-h-0 flex-1">
        <PictureArea viewer={viewer} />
        {viewer.editor.panelOpen && <EditPanel editor={viewer.editor} />}
      </div>
    </div>
  );
}

/** Shows one asset of a list over the whole window, with the crop tool and the editor for a photo. */
export function LightboxViewer(props: ViewerProps) {
  const asset = props.items[props.currentIndex];
  return asset && <OpenViewer {...props} asset={asset} />;
}
