/** The records that commands take as arguments. */

import type { SmartAlbumRules, XmpMode } from './records';

export interface AssetQuery extends Omit<SmartAlbumRules, 'tag_full_path' | 'camera_contains' | 'lens_contains'> {
  root_ids?: number[] | null;
  rel_dir?: string | null;
  include_subdirs?: boolean | null;
  album_id?: number | null;
  tag_id?: number | null;
  camera_filter?: string | null;
  lens_filter?: string | null;
  collapse_stacks?: boolean | null;
  offset: number;
  limit: number;
}

interface RootOptions {
  read_only: boolean;
  xmp_mode: XmpMode;
  exclude_patterns?: string[] | null;
}

export interface AddRootRequest extends RootOptions {
  path: string;
  display_name?: string | null;
}

export interface AddRootsBatchRequest extends RootOptions {
  paths: string[];
}

export interface UpdateRootRequest extends RootOptions {
  id: number;
}

export interface CreateAlbumRequest {
  name: string;
  parent_id: number | null;
  is_folder: boolean;
  is_smart: boolean;
  smart_rules: SmartAlbumRules | null;
}

export interface BatchUpdateDateRequest {
  asset_ids: number[];
  mode: 'shift' | 'set';
  offset_seconds: number | null;
  fixed_epoch: number | null;
  update_file_mtime: boolean;
}

export interface BatchUpdateGpsRequest {
  asset_ids: number[];
  lat: number | null;
  lon: number | null;
  location_label: string | null;
}

export interface ImageAdjustments {
  exposure_ev: number;
  highlights: number;
  shadows: number;
  brightness: number;
  contrast: number;
  saturation: number;
  warmth: number;
  tint: number;
  sepia: number;
  sharpen: number;
  grayscale: boolean;
  rotation_deg: number;
}

/** The rectangle is in fractions of the rotated photo. */
export interface SaveCropRequest {
  asset_id: number;
  x: number;
  y: number;
  width: number;
  height: number;
  mode: 'alongside' | 'save_as';
  format: 'jpg' | 'png';
  output_path: string | null;
  adjustments: ImageAdjustments | null;
}

export interface ConvertRequest {
  asset_ids: number[];
  preset: string;
  deinterlace: string;
  keep_original: boolean;
  output_dir: string | null;
  preserve_timestamps: boolean;
  copy_app_metadata: boolean;
}

export interface SlideshowExportRequest {
  asset_ids: number[];
  output_path: string;
  width: number;
  height: number;
  fps: number;
  crf: number | null;
  slide_duration_sec: number;
  transition: string;
  ken_burns: boolean;
  video_mode: string;
  video_clip_sec: number;
  music_paths: string[];
  music_volume: number;
  duck_volume: number;
}

export interface ExportRequest {
  asset_ids: number[];
  format: 'original' | 'jpg' | 'png' | 'webp';
  output_dir: string;
  max_edge: number | null;
  quality: number;
  strip_gps: boolean;
  strip_exif: boolean;
  filename_pattern: 'original' | 'date_prefix';
  as_zip: boolean;
  open_in_email: boolean;
}

export interface VideoStreamOptions {
  mode: 'auto' | 'transcode';
  startSec?: number;
  deint?: string;
  aspect?: string;
}
