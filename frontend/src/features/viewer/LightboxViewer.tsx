import type { Asset } from '@/client/records';
import { EditPanel } from '@/features/editor/EditPanel';
import { DarkLayer } from '@/ui/DarkLayer';
import { LEVEL } from '@/ui/layerKeys';
import { PictureArea } from './PictureArea';
import { useViewer, type ViewerProps } from './useViewer';
import { useViewerKeys } from './useViewerKeys';
import { ViewerHeader } from './ViewerHeader';

function OpenViewer({ asset, ...props }: ViewerProps & { asset: Asset }) {
  const viewer = useViewer(props, asset);
  useViewerKeys(viewer);

  // A blurred backdrop would halve the frame rate of zooming where there is no graphics card.
  return (
    <DarkLayer label={asset.file_name} level={LEVEL.dialog} className="bg-neutral-950">
      <ViewerHeader viewer={viewer} />
      <div className="flex min-h-0 flex-1">
        <PictureArea viewer={viewer} />
        {viewer.editor.panelOpen && <EditPanel editor={viewer.editor} />}
      </div>
    </DarkLayer>
  );
}

/** Shows one asset of a list over the whole window, with the crop tool and the editor for a photo. */
export function LightboxViewer(props: ViewerProps) {
  const asset = props.items[props.currentIndex];
  return asset && <OpenViewer {...props} asset={asset} />;
}
