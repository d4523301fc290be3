import type { Album, Asset, AssetDetail, Person } from '@/client/records';

/** The host carries out whatever also shows in the grid; the panel itself calls what concerns only this asset. */
export interface InspectorProps {
  detail: AssetDetail | null;
  albums: Album[];
  persons: Person[];
  cullingAndTagsEnabled: boolean;
  albumsEnabled: boolean;
  archiveConverterEnabled: boolean;
  faceRecognitionEnabled: boolean;
  onClose: () => void;
  onSetRating: (assetId: number, rating: number) => void;
  onToggleFavorite: (assetId: number) => void;
  onToggleArchived: (assetId: number, archived: boolean) => void;
  onSetColorLabel: (assetId: number, label: string | null) => void;
  onSetPickFlag: (assetId: number, flag: string | null) => void;
  onTrashAsset: (asset: Asset) => void;
  onOpenConverter: (asset: Asset) => void;
  onOpenExport: (assets: Asset[]) => void;
  onOpenMetadataEdit?: (asset: Asset) => void;
  onSelectStackMember: (assetId: number) => void;
  onFilterByPerson: (personId: number) => void;
  onFacesChanged?: () => void;
  /** Tags, albums or the file name have changed. */
  onDataChanged: () => void;
}

/** What each block of the panel is given while an asset is shown. */
export interface BlockProps extends InspectorProps {
  detail: AssetDetail;
  asset: Asset;
  /** Whether that asset is the one on show by now. An answer for another is dropped. Never changes. */
  isShown: (assetId: number) => boolean;
  /** Puts a success message or a failure into the feedback line. */
  report: (outcome: unknown) => void;
}
