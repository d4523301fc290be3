import { translateBackendError } from '@/i18n/backendMessages';
import { invoke } from './bridge';
import { dialogs } from './dialogs';
import type * as R from './records';
import type * as Q from './requests';
import { buildVideoStreamUrl, toAssetUrl } from './urls';

type Id = number | null;

function invokeCommand<Result>(command: string, args?: object): Promise<Result> {
  return invoke<Result>(command, args).catch((failure) => Promise.reject(translateBackendError(failure)));
}

/** Everything a component may ask of the back end. A command that fails rejects with a text fit to be shown. */
export const commandClient = {
  ...dialogs,
  toAssetUrl,
  buildVideoStreamUrl,

  // Settings and the desktop
  getSettings: () => invokeCommand<R.AppSettings>('get_settings'),
  updateSettings: (settings: R.AppSettings) => invokeCommand<R.AppSettings>('update_settings', { settings }),
  openDataDir: () => invokeCommand<null>('open_data_dir'),
  openExternal: (path: string) => invokeCommand<null>('open_external_path', { path }),
  revealInExplorer: (path: string) => invokeCommand<null>('reveal_in_explorer', { path }),
  openLicensesFolder: () => invokeCommand<null>('open_licenses_folder'),
  getThirdPartyLicenses: () => invokeCommand<string>('get_third_party_licenses'),

  // Root folders and indexing
  listRootFolders: () => invokeCommand<R.Root[]>('list_root_folders'),
  refreshVolumes: () => invokeCommand<R.Root[]>('refresh_volumes'),
  syncVolumesIfChanged: () => invokeCommand<boolean>('sync_volumes_if_changed'),
  addRootFolder: (req: Q.AddRootRequest) => invokeCommand<R.Root>('add_root_folder', { req }),
  addRootFoldersBatch: (req: Q.AddRootsBatchRequest) =>
    invokeCommand<R.AddRootsBatchResult>('add_root_folders_batch', { req }),
  addRootMirror: (rootId: number, path: string) => invokeCommand<R.Root>('add_root_mirror', { rootId, path }),
  removeRootMirror: (mirrorId: number) => invokeCommand<R.Root>('remove_root_mirror', { mirrorId }),
  updateRootFolder: (req: Q.UpdateRootRequest) => invokeCommand<R.Root>('update_root_folder', { req }),
  removeRootFolder: (id: number) => invokeCommand<null>('remove_root_folder', { id }),
  getFolderNodes: (rootId: number) => invokeCommand<R.FolderNode[]>('get_folder_nodes', { rootId }),
  triggerScan: (rootId: Id = null) => invokeCommand<null>('trigger_scan', { rootId }),
  getScanProgress: () => invokeCommand<R.ScanProgress>('get_scan_progress'),
  setScanPaused: (paused: boolean) => invokeCommand<R.ScanProgress>('set_scan_paused', { paused }),
  importXmpSidecars: (rootId: number) => invokeCommand<number>('import_xmp_sidecars', { rootId }),

  // Catalog queries
  /** With `totalLater`, a first page may come before its total, which is then -1: a `limit` of 0 counts it. */
  queryAssets: (query: Q.AssetQuery, totalLater = false) =>
    invokeCommand<R.AssetPage>('query_assets', totalLater ? { query, totalLater } : { query }),
  getAssetDetail: (assetId: number) => invokeCommand<R.AssetDetail | null>('get_asset_detail', { assetId }),
  getLibraryStats: () => invokeCommand<R.LibraryStats>('get_library_stats'),
  getTimelineBuckets: (rootId: Id = null, mediaType: string | null = null, rootIds: number[] | null = null) =>
    invokeCommand<R.TimelineBucket[]>('get_timeline_buckets', {
      rootId,
      rootIds,
      mediaType: mediaType && mediaType !== 'all' ? mediaType : null,
    }),
  getOnThisDay: (
    month: number | null = null,
    day: number | null = null,
    windowDays = 0,
    rootIds: number[] | null = null,
  ) => invokeCommand<R.OnThisDayGroup[]>('get_on_this_day', { month, day, windowDays, rootIds }),
  queryGpsClusters: (minLat: number, maxLat: number, minLon: number, maxLon: number, gridDeg: number) =>
    invokeCommand<R.GpsCluster[]>('query_gps_clusters', { minLat, maxLat, minLon, maxLon, gridDeg }),
  queryGpsAssetsInBox: (minLat: number, maxLat: number, minLon: number, maxLon: number, limit = 200) =>
    invokeCommand<R.Asset[]>('query_gps_assets_in_box', { minLat, maxLat, minLon, maxLon, limit }),

  // Previews and the editor
  ensureHdPreview: (assetId: number) => invokeCommand<string>('ensure_hd_preview', { assetId }),
  saveImageCrop: (req: Q.SaveCropRequest) => invokeCommand<R.SaveCropResult>('save_image_crop', { req }),
  getCacheStats: () => invokeCommand<R.CacheStats>('get_cache_stats'),
  prunePreviewCache: (maxMb = 0) => invokeCommand<number>('prune_preview_cache', { maxMb }),
  rebuildThumbnails: () => invokeCommand<number>('rebuild_thumbnails'),

  // Flags, dates and places
  setAssetRating: (assetId: number, rating: number) => invokeCommand<null>('set_asset_rating', { assetId, rating }),
  toggleAssetFavorite: (assetId: number) => invokeCommand<boolean>('toggle_asset_favorite', { assetId }),
  setAssetColorLabel: (assetId: number, colorLabel: string | null) =>
    invokeCommand<null>('set_asset_color_label', { assetId, colorLabel }),
  setAssetPickFlag: (assetId: number, pickFlag: string | null) =>
    invokeCommand<null>('set_asset_pick_flag', { assetId, pickFlag }),
  batchUpdateTakenAt: (request: Q.BatchUpdateDateRequest) =>
    invokeCommand<number>('batch_update_taken_at', { request }),
  batchUpdateGps: (request: Q.BatchUpdateGpsRequest) => invokeCommand<number>('batch_update_gps', { request }),

  // The archive
  setAssetsArchived: (assetIds: number[], archived: boolean) =>
    invokeCommand<number>('set_assets_archived', { assetIds, archived }),
  listArchiveFolders: () => invokeCommand<R.ArchiveFolder[]>('list_archive_folders'),
  createArchiveFolder: (name: string, parentId: Id) =>
    invokeCommand<R.ArchiveFolder>('create_archive_folder', { name, parentId }),
  moveArchiveFolder: (folderId: number, parentId: Id) =>
    invokeCommand<null>('move_archive_folder', { folderId, parentId }),
  deleteArchiveFolder: (folderId: number) => invokeCommand<null>('delete_archive_folder', { folderId }),
  assignAssetsToArchiveFolder: (assetIds: number[], folderId: Id) =>
    invokeCommand<number>('assign_assets_to_archive_folder', { assetIds, folderId }),

  // Files
  trashAsset: (assetId: number) => invokeCommand<null>('trash_asset', { assetId }),
  deleteAssets: (assetIds: number[], permanent = false, includeCompanions = true) =>
    invokeCommand<R.DeleteAssetsResult>('delete_assets', {
      req: { asset_ids: assetIds, permanent, include_companions: includeCompanions },
    }),
  renameAsset: (assetId: number, newFileName: string, includeCompanions = true) =>
    invokeCommand<null>('rename_asset', {
      req: { asset_id: assetId, new_file_name: newFileName, include_companions: includeCompanions },
    }),
  moveAssets: (assetIds: number[], targetRootId: number, targetRelDir: string, includeCompanions = true) =>
    invokeCommand<number>('move_assets', {
      req: {
        asset_ids: assetIds,
        target_root_id: targetRootId,
        target_rel_dir: targetRelDir,
        include_companions: includeCompanions,
      },
    }),
  findDuplicateGroups: (kind: R.DuplicateKind, limit = 150) =>
    invokeCommand<R.DuplicateGroup[]>('find_duplicate_groups', { kind, limit }),

  // Albums, tags and stacks
  listAlbums: () => invokeCommand<R.Album[]>('list_albums'),
  createAlbum: (req: Q.CreateAlbumRequest) => invokeCommand<R.Album>('create_album', { req }),
  renameAlbum: (albumId: number, name: string) => invokeCommand<R.Album>('rename_album', { albumId, name }),
  moveAlbum: (albumId: number, parentId: Id) => invokeCommand<R.Album>('move_album', { albumId, parentId }),
  deleteAlbum: (albumId: number) => invokeCommand<null>('delete_album', { albumId }),
  addAssetsToAlbum: (albumId: number, assetIds: number[]) =>
    invokeCommand<number>('add_assets_to_album', { albumId, assetIds }),
  removeAssetsFromAlbum: (albumId: number, assetIds: number[]) =>
    invokeCommand<null>('remove_assets_from_album', { albumId, assetIds }),
  listTags: () => invokeCommand<R.Tag[]>('list_tags'),
  getTagsForAsset: (assetId: number) => invokeCommand<R.Tag[]>('get_tags_for_asset', { assetId }),
  addTagToAssets: (assetIds: number[], fullPath: string) =>
    invokeCommand<R.Tag>('add_tag_to_assets', { assetIds, fullPath }),
  removeTagFromAssets: (assetIds: number[], tagId: number) =>
    invokeCommand<null>('remove_tag_from_assets', { assetIds, tagId }),
  deleteTag: (tagId: number) => invokeCommand<null>('delete_tag', { tagId }),
  rebuildStacks: (burstWindowSec = 2) => invokeCommand<R.StackSummary>('rebuild_stacks', { burstWindowSec }),
  getStackMembers: (stackId: number) => invokeCommand<R.Asset[]>('get_stack_members', { stackId }),

  // AI
  getAiStatus: () => invokeCommand<R.AiStatus>('get_ai_status'),
  downloadAiModel: (modelId: string) => invokeCommand<null>('download_ai_model', { modelId }),
  importAiModelsFromDir: (dir: string) => invokeCommand<number>('import_ai_models_from_dir', { dir }),
  startAiIndexing: (task: R.AiTask) => invokeCommand<R.AiJobProgress>('start_ai_indexing', { task }),
  getAiJobProgress: () => invokeCommand<R.AiJobProgress>('get_ai_job_progress'),
  setAiPaused: (paused: boolean) => invokeCommand<R.AiJobProgress>('set_ai_paused', { paused }),
  cancelAiIndexing: () => invokeCommand<null>('cancel_ai_indexing'),
  semanticSearch: (query: string, topK = 120) => invokeCommand<R.SemanticHit[]>('semantic_search', { query, topK }),

  // People
  listPersons: (includeHidden = false) => invokeCommand<R.Person[]>('list_persons', { includeHidden }),
  renamePerson: (personId: number, name: string) => invokeCommand<null>('rename_person', { personId, name }),
  mergePersons: (sourceId: number, targetId: number) => invokeCommand<null>('merge_persons', { sourceId, targetId }),
  setPersonHidden: (personId: number, hidden: boolean) =>
    invokeCommand<null>('set_person_hidden', { personId, hidden }),
  splitFaceToNewPerson: (faceId: number) => invokeCommand<number>('split_face_to_new_person', { faceId }),
  assignFaceToPerson: (faceId: number, personId: number) =>
    invokeCommand<number>('assign_face_to_person', { faceId, personId }),
  assignFaceToNamedPerson: (faceId: number, name: string) =>
    invokeCommand<number>('assign_face_to_named_person', { faceId, name }),
  dismissFace: (faceId: number) => invokeCommand<null>('dismiss_face', { faceId }),
  reclusterUnnamedFaces: () => invokeCommand<number>('recluster_unnamed_faces'),
  getFacesForAsset: (assetId: number) => invokeCommand<R.Face[]>('get_faces_for_asset', { assetId }),
  getAssetFacesState: (assetId: number) => invokeCommand<R.FacesResult>('get_asset_faces_state', { assetId }),
  scanAssetFaces: (assetId: number, forceRescan = false) =>
    invokeCommand<R.FacesResult>('scan_asset_faces', { assetId, forceRescan }),

  // Video
  getVideoPlaybackInfo: (assetId: number) => invokeCommand<R.VideoPlaybackInfo>('get_video_playback_info', { assetId }),
  startArchiveConvert: (req: Q.ConvertRequest) => invokeCommand<R.ConvertProgress[]>('start_archive_convert', { req }),
  getConvertJobs: () => invokeCommand<R.ConvertProgress[]>('get_convert_jobs'),
  cancelConvertJob: (jobId: string) => invokeCommand<null>('cancel_convert_job', { jobId }),

  // Slideshows
  listAudioFilesInDir: (dir: string) => invokeCommand<string[]>('list_audio_files_in_dir', { dir }),
  startSlideshowExport: (req: Q.SlideshowExportRequest) =>
    invokeCommand<R.SlideshowExportProgress>('start_slideshow_export', { req }),
  getSlideshowExportProgress: () => invokeCommand<R.SlideshowExportProgress>('get_slideshow_export_progress'),
  cancelSlideshowExport: () => invokeCommand<null>('cancel_slideshow_export'),
  listMonitors: () => invokeCommand<R.MonitorEntry[]>('list_monitors'),
  setSlideshowFullscreen: (monitorIndex: number | null, fullscreen: boolean) =>
    invokeCommand<null>('set_slideshow_fullscreen', { monitorIndex, fullscreen }),

  // Export
  startExport: (req: Q.ExportRequest) => invokeCommand<R.ExportProgress>('start_export', { req }),
  getExportProgress: () => invokeCommand<R.ExportProgress>('get_export_progress'),
  cancelExport: () => invokeCommand<null>('cancel_export'),
};
