/** Records as the back end sends them. A test names only the fields that matter to it. */

import type { Album, Asset, AssetDetail, Face, LibraryStats, Person, Root } from '@/client/records';

/** A catalog time: the wall clock where it was taken, kept as if it were UTC. */
export const catalogTime = (year: number, month: number, day: number, hour = 0, minute = 0) =>
  Date.UTC(year, month - 1, day, hour, minute) / 1000;

/** Noon of a day, as a catalog time. */
export const noonOf = (year: number, month: number, day = 15) => catalogTime(year, month, day, 12);

export function anAsset(id: number, fields: Partial<Asset> = {}): Asset {
  return {
    id,
    root_id: 1,
    rel_path: `${id}.jpg`,
    file_name: `${id}.jpg`,
    abs_path: `/photos/${id}.jpg`,
    media_type: 'image',
    format_tag: 'JPG',
    is_legacy_video: false,
    taken_at_epoch: noonOf(2024, 3),
    width: 4000,
    height: 3000,
    duration_sec: null,
    rating: 0,
    color_label: null,
    pick_flag: null,
    is_favorite: false,
    is_archived: false,
    is_crop: false,
    is_online: true,
    read_only: false,
    thumb_path: `/cache/${id}.jpg`,
    stack_id: null,
    stack_count: 1,
    stack_type: null,
    ...fields,
  };
}

/** `count` assets with rising ids from `firstId` on. */
export function someAssets(count: number, firstId = 1, fields: Partial<Asset> = {}): Asset[] {
  return Array.from({ length: count }, (_, index) => anAsset(firstId + index, fields));
}

export function aDetail(item: Asset, fields: Partial<AssetDetail> = {}): AssetDetail {
  return {
    item,
    file_size: 1024,
    file_hash_partial: '0'.repeat(64),
    date_source: 'exif',
    video_codec: null,
    audio_codec: null,
    container_format: null,
    is_interlaced: false,
    camera_make: null,
    camera_model: null,
    lens_model: null,
    iso: null,
    aperture: null,
    shutter_speed: null,
    focal_length: null,
    lat: null,
    lon: null,
    preview_path: null,
    ...fields,
  };
}

export function aRoot(id: number, fields: Partial<Root> = {}): Root {
  return {
    id,
    volume_uuid: 'volume',
    volume_label: 'Laufwerk (/)',
    is_online: true,
    abs_path: `/photos/${id}`,
    rel_path: `photos/${id}`,
    display_name: `Root ${id}`,
    read_only: false,
    xmp_mode: 'off',
    exclude_patterns: [],
    asset_count: 0,
    last_scanned_at: null,
    mirrors: [],
    ...fields,
  };
}

export function anAlbum(id: number, fields: Partial<Album> = {}): Album {
  return {
    id,
    name: `Album ${id}`,
    parent_id: null,
    is_folder: false,
    is_smart: false,
    smart_rules: null,
    asset_count: 0,
    created_at: 0,
    ...fields,
  };
}

export function aPerson(id: number, name: string | null, fields: Partial<Person> = {}): Person {
  return { id, name, face_count: 1, asset_count: 1, cover_face_path: null, is_hidden: false, ...fields };
}

export function aFace(id: number, person: Person | null, fields: Partial<Face> = {}): Face {
  return {
    id,
    asset_id: 1,
    person_id: person?.id ?? null,
    person_name: person?.name ?? null,
    bbox: [0.1, 0.2, 0.3, 0.5],
    crop_path: null,
    ...fields,
  };
}

export function someStats(fields: Partial<LibraryStats> = {}): LibraryStats {
  return {
    total_assets: 0,
    total_images: 0,
    total_videos: 0,
    total_legacy_videos: 0,
    total_archived: 0,
    total_roots: 1,
    online_volumes: 1,
    total_volumes: 1,
    cache_dir: '/data/cache',
    db_path: '/data/catalog.sqlite',
    ffmpeg_available: true,
    ...fields,
  };
}
