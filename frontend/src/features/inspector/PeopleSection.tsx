import { LoaderCircle, RefreshCw, ScanFace, Users } from 'lucide-react';
import type { Face } from '@/client/records';
import { FaceAssignPopover } from '@/features/faces/FaceAssignPopover';
import { FacePicture } from '@/features/faces/FacePicture';
import { displayName } from '@/features/faces/personNames';
import { useAssetFaces, type AssetFaces } from '@/features/faces/useAssetFaces';
import { useI18n } from '@/i18n/I18nProvider';
import { Button } from '@/ui/Button';
import { CollapsibleSection } from '@/ui/CollapsibleSection';
import { cx } from '@/ui/cx';
import { FOCUS_RING, MUTED_TEXT } from '@/ui/styles';
import { WindowedRows } from '@/ui/WindowedRows';
import type { BlockProps } from './inspectorProps';

type Props = BlockProps & { photo: AssetFaces };

const reveal = (element: HTMLElement | null) => void element?.scrollIntoView({ block: 'nearest' });

/** A face row with the gap under it: the 28 px picture and `pb-2`. */
const FACE_ROW_HEIGHT = 36;
const keyOfFace = (face: Face) => face.id;

function FaceRow({ face, photo, persons, onFilterByPerson }: Props & { face: Face }) {
  const { t } = useI18n();
  const { person_id, person_name } = face;
  const open = photo.selected === face;
  return (
    <div className="pb-2">
      <div className="flex items-center gap-2">
        <button
          type="button"
          disabled={person_id === null}
          onClick={() => person_id !== null && onFilterByPerson(person_id)}
          className={cx(
            'flex min-w-0 flex-1 items-center gap-2.5 rounded-lg text-[12px] enabled:cursor-pointer enabled:hover:underline',
            FOCUS_RING,
            person_name ? 'font-medium' : 'text-amber-700 italic dark:text-amber-300',
          )}
        >
          <FacePicture path={face.crop_path} size={28} className="rounded-md" />
          <span className="truncate pr-0.5">{person_id === null ? '?' : displayName(person_id, person_name, t)}</span>
        </button>
        <Button
          size="xs"
          tone={open && 'indigo'}
          title={t('faces.assignOrRenameTitle')}
          aria-expanded={open}
          onClick={() => photo.toggleSelected(face.id)}
        >
          {t(person_name ? 'faces.edit' : 'faces.nameBtn')}
        </Button>
      </div>
      {open && (
        <div ref={reveal} className="mt-1.5 flex scroll-m-3 justify-end">
          <FaceAssignPopover
            face={face}
            persons={persons}
            onAssigned={photo.afterAssignment}
            onClose={photo.deselect}
          />
        </div>
      )}
    </div>
  );
}

function DetectButton({ asset, photo, report }: Props) {
  const { t } = useI18n();
  return (
    <Button
      size="sm"
      icon={photo.scanning ? LoaderCircle : ScanFace}
      disabled={photo.scanning || !asset.is_online}
      className={cx('w-full', photo.scanning && '*:animate-spin')}
      onClick={() => {
        report('');
        photo.scan(false);
      }}
    >
      {t(photo.scanning ? 'faces.scanningShort' : 'faces.scanThisPhoto')}
    </Button>
  );
}

function RescanButton({ asset, photo }: Props) {
  const { t } = useI18n();
  if (!asset.is_online) return null;
  return (
    <Button
      variant="ghost"
      size="xs"
      icon={RefreshCw}
      title={t('faces.rescanPhotoTitle')}
      disabled={photo.scanning}
      className={cx(photo.scanning && '*:animate-spin')}
      onClick={() => photo.scan(true)}
    >
      {t(photo.faces.length > 0 ? 'faces.rescanFull' : 'faces.rescanShort')}
    </Button>
  );
}

function FaceList(props: Props) {
  const { t } = useI18n();
  const { faces } = props.photo;
  if (faces.length === 0) {
    return (
      <div className="flex items-center justify-between">
        <span className={cx('text-[12px]', MUTED_TEXT)}>{t('faces.noneShort')}</span>
        <RescanButton {...props} />
      </div>
    );
  }
  return (
    <>
      <WindowedRows items={faces} keyOf={keyOfFace} rowHeight={FACE_ROW_HEIGHT}>
        {(face) => <FaceRow face={face} {...props} />}
      </WindowedRows>
      <RescanButton {...props} />
    </>
  );
}

export function PeopleSection(props: BlockProps) {
  const { t } = useI18n();
  const { asset, persons, onFacesChanged, report } = props;
  const shown = props.faceRecognitionEnabled && asset.media_type !== 'video';
  const photo = useAssetFaces(shown ? asset.id : null, { persons, onFacesChanged, onScanFailed: report });
  const Content = photo.indexed ? FaceList : DetectButton;

  return (
    <div hidden={!shown}>
      <CollapsibleSection title={t('inspector.detectedPeople')} icon={Users} badge={photo.faces.length || undefined}>
        <div className="min-h-6.5">{photo.loaded && <Content {...props} photo={photo} />}</div>
      </CollapsibleSection>
    </div>
  );
}
