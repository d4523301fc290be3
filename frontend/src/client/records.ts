/** What the back end answers and announces. Times are seconds since 1970 in UTC. */

export interface FeatureFlags {
  timeline_view: boolean;
  on_this_day: boolean;
  folder_tree: boolean;
  albums_and_smart_albums: boolean;
  culling_and_tags: boolean;
  offline_map: boolean;
  live_burst_stacking: boolean;
  advanced_filters: boolean;
  ai_face_recognition: boolean;
  ai_semantic_search: boolean;
  archive_converter: boolean;
  slideshow_studio: boolean;
}

export interface AppSettings {
  features: FeatureFlags;
  theme: string;
  theme_explicit: boolean;
  canvas_bg: string | null;
  language: string;
  max_worker_threads: number;
  preview_cache_limit_mb: number;
  filename_date_heuristic: boolean;
  root_order: number[];
  album_order: number[];
  excluded_timeline_roots: number[];
}

export type MediaType = 'image' | 'video';

export interface Asset {
  id: number;
  root_id: number;
  rel_path: string;
  file_name: string;
  abs_path: string;
  media_type: MediaType;
  format_tag: string;
  is_legacy_video: boolean;
  taken_at_epoch: number;
  width: number;
  height: number;
  duration_sec: number | null;
  rating: number;
  color_label: string | null;
  pick_flag: string | null;
  is_favorite: boolean;
  is_archived: boolean;
  is_crop: boolean;
  is_online: boolean;
  read_only: boolean;
  thumb_path: string | null;
  stack_id: number | null;
  stack_count: number;
  stack_type: string | null;
}

export interface AssetDetail {
  item: Asset;
  file_size: number;
  file_hash_partial: string;
  date_source: string;
  video_codec: string | null;
  audio_codec: string | null;
  container_format: string | null;
  is_interlaced: boolean;
  camera_make: string | null;
  camera_model: string | null;
  lens_model: string | null;
  iso: number | null;
  aperture: string | null;
  shutter_speed: string | null;
  focal_length: string | null;
  lat: number | null;
  lon: number | null;
  preview_path: string | null;
}

export interface AssetPage {
  items: Asset[];
  /** -1 when the page came before its total, as `totalLater` allows. */
  total: number;
  offset: number;
}

export interface TimelineBucket {
  year: number;
  month: number;
  count: number;
  /** The number of assets in newer months. */
  offset: number;
}

export interface OnThisDayGroup {
  year: number;
  years_ago: number;
  items: Asset[];
}

export interface GpsCluster {
  lat: number;
  lon: number;
  min_lat: number;
  max_lat: number;
  min_lon: number;
  max_lon: number;
  count: number;
  cover_asset_id: number;
  cover_thumb_path: string | null;
}

export interface LibraryStats {
  total_assets: number;
  total_images: number;
  total_videos: number;
  total_legacy_videos: number;
  total_archived: number;
  total_roots: number;
  online_volumes: number;
  total_volumes: number;
  cache_dir: string;
  db_path: string;
  ffmpeg_available: boolean;
}

export type XmpMode = 'off' | 'read' | 'read_write';

export interface Mirror {
  id: number;
  root_id: number;
  volume_uuid: string;
  volume_label: string;
  abs_path: string;
  rel_path: string;
  is_online: boolean;
  is_primary: boolean;
  is_active: boolean;
}

export interface Root {
  id: number;
  volume_uuid: string;
  volume_label: string;
  is_online: boolean;
  abs_path: string;
  rel_path: string;
  display_name: string;
  read_only: boolean;
  xmp_mode: XmpMode;
  exclude_patterns: string[];
  asset_count: number;
  last_scanned_at: number | null;
  mirrors: Mirror[];
}

export interface AddRootsBatchResult {
  added: Root[];
  errors: string[];
}

export interface FolderNode {
  root_id: number;
  rel_dir: string;
  name: string;
  asset_count: number;
  is_online: boolean;
  read_only: boolean;
}

export interface SmartAlbumRules {
  media_type?: string | null;
  min_rating?: number | null;
  favorites_only?: boolean | null;
  archived_mode?: string | null;
  archive_folder_id?: number | null;
  color_label?: string | null;
  pick_flag?: string | null;
  tag_full_path?: string | null;
  root_id?: number | null;
  person_ids?: number[] | null;
  camera_contains?: string | null;
  lens_contains?: string | null;
  format_tag?: string | null;
  orientation?: string | null;
  has_gps?: boolean | null;
  crops_only?: boolean | null;
  year_from?: number | null;
  year_to?: number | null;
  search?: string | null;
}

export interface Album {
  id: number;
  name: string;
  parent_id: number | null;
  is_folder: boolean;
  is_smart: boolean;
  smart_rules: SmartAlbumRules | null;
  asset_count: number;
  created_at: number;
}

export interface Tag {
  id: number;
  name: string;
  parent_id: number | null;
  full_path: string;
  asset_count: number;
}

export interface ArchiveFolder {
  id: number;
  name: string;
  parent_id: number | null;
  asset_count: number;
  created_at: number;
}

export interface DeleteAssetsResult {
  deleted_ids: number[];
  failed: string[];
}

export interface StackSummary {
  live_photo_stacks: number;
  burst_stacks: number;
  total_stacked_assets: number;
}

export type DuplicateKind = 'exact' | 'burst';

export interface DuplicateGroup {
  group_key: string;
  kind: DuplicateKind;
  file_size: number;
  items: Asset[];
  /**
   * The members that hold the user's work, which only the catalog keeps and which is lost with them: a rating, a
   * favourite, a colour label, a tag, an album, a named face, or archiving. A pick flag is a verdict, not work.
   */
  organised_ids: number[];
}

export interface SaveCropResult {
  output_path: string;
  file_name: string;
  width: number;
  height: number;
  asset_id: number | null;
}

export interface CacheStats {
  data_dir: string;
  thumbs_mb: number;
  previews_mb: number;
  faces_mb: number;
  models_mb: number;
  total_mb: number;
}

/** In fractions of the image. */
export type FaceBox = [number, number, number, number];

export interface Face {
  id: number;
  asset_id: number;
  person_id: number | null;
  person_name: string | null;
  bbox: FaceBox;
  crop_path: string | null;
}

export interface FacesResult {
  faces_indexed: boolean;
  faces: Face[];
}

export interface Person {
  id: number;
  name: string | null;
  face_count: number;
  asset_count: number;
  cover_face_path: string | null;
  is_hidden: boolean;
}

/** The id of the detector and the recogniser among the models. */
export const FACE_MODEL_ID = 'faces_buffalo_s';

export interface AiModelInfo {
  id: string;
  name: string;
  description: string;
  approx_size_mb: number;
  installed: boolean;
  downloading: boolean;
  progress_pct: number;
  error: string | null;
}

export interface AiStatus {
  hardware_provider: string;
  models_dir: string;
  models: AiModelInfo[];
  faces_indexed_assets: number;
  semantic_indexed_assets: number;
  total_faces: number;
  total_persons: number;
  total_video_keyframes: number;
}

export interface SemanticHit {
  item: Asset;
  score: number;
  matched_timestamp_sec: number | null;
}

export interface VideoPlaybackInfo {
  asset_id: number;
  server_port: number;
  session_token: string;
  direct_compatible: boolean;
  duration_sec: number | null;
  width: number;
  height: number;
  video_codec: string | null;
  audio_codec: string | null;
  container_format: string | null;
  is_interlaced: boolean;
  is_legacy_video: boolean;
  read_only: boolean;
  is_online: boolean;
}

export interface MonitorEntry {
  index: number;
  name: string;
  width: number;
  height: number;
  is_primary: boolean;
}

export interface ScanProgress {
  is_scanning: boolean;
  is_paused: boolean;
  current_root: string | null;
  scanned_files: number;
  total_files: number;
  indexed_new: number;
  moved_relinked: number;
  thumbnails_generated: number;
  total_thumbs: number;
  thumbs_done: number;
  roots_done: number;
  roots_total: number;
  phase: 'idle' | 'discovering' | 'indexing' | 'thumbnails' | 'done';
  progress_pct: number;
  errors: number;
  message: string;
}

export type AiTask = 'all' | 'faces' | 'semantic';

export interface AiJobProgress {
  is_running: boolean;
  is_paused: boolean;
  task: AiTask | 'idle';
  processed: number;
  total: number;
  faces_found: number;
  keyframes_indexed: number;
  active_provider: string;
  message: string;
  error: string | null;
}

export interface ConvertProgress {
  job_id: string;
  asset_id: number;
  file_name: string;
  preset: string;
  status: 'queued' | 'running' | 'done' | 'error' | 'cancelled';
  progress_pct: number;
  output_path: string | null;
  error: string | null;
}

export interface ExportProgress {
  is_exporting: boolean;
  status: 'idle' | 'running' | 'done' | 'error' | 'cancelled';
  current: number;
  total: number;
  exported_ok: number;
  failed: number;
  output_dir: string | null;
  output_path: string | null;
  message: string;
  error: string | null;
}

export interface SlideshowExportProgress {
  is_exporting: boolean;
  status: 'idle' | 'rendering' | 'muxing' | 'done' | 'cancelled' | 'error';
  current_slide: number;
  total_slides: number;
  progress_pct: number;
  output_path: string | null;
  message: string;
  error: string | null;
}

/** Each event's payload. */
export interface BackendEvents {
  'library-updated': null;
  'ai-status-updated': null;
  'scan-progress': ScanProgress;
  'ai-job-progress': AiJobProgress;
  'convert-progress': ConvertProgress[];
  'export-progress': ExportProgress;
  'slideshow-export-progress': SlideshowExportProgress;
}
