/** The English texts, which also define the keys. `{name}` is a placeholder. */
export const en = {
  // Common words
  'common.cancel': 'Cancel',
  'common.close': 'Close',
  'common.save': 'Save',

  // Colour labels
  'color.red': 'Red',
  'color.yellow': 'Yellow',
  'color.green': 'Green',
  'color.blue': 'Blue',
  'color.purple': 'Purple',

  // Native dialogs
  'dialog.pickAudio': 'Select background music',
  'dialog.saveMp4': 'Export slideshow as MP4 video',
  'dialog.pickFolder': 'Select folder',
  'dialog.pickFolders': 'Link one or more media folders',

  // Navigation
  'nav.timeline': 'Timeline',
  'nav.people': 'People',
  'nav.map': 'World Map',
  'nav.archive': 'Archive',
  'nav.folders': 'Folders',
  'nav.albums': 'Albums',
  'nav.tags': 'Tags',
  'nav.options': 'Settings',
  'nav.mediaCount': '{count} items',
  'nav.linkFirstFolder': 'Link your first folder',
  'nav.linkFirstFolderSub': 'Manage in place without copying',
  'nav.newAlbum': 'Create new album',
  'nav.rescanAll': 'Rescan all online folders',
  'nav.refreshVolumes': 'Refresh drives (USB/NAS)',
  'nav.manageFolders': 'Link & manage folders',
  'nav.createAlbum': 'Create album or smart album',
  'nav.deleteAlbum': 'Delete album (original files stay untouched)',
  'nav.toggleSidebarHide': 'Hide navigation',
  'nav.toggleSidebarShow': 'Show navigation',
  'nav.timelineFolderActive': 'Included in Timeline – click to hide',
  'nav.timelineFolderInactive': 'Hidden from Timeline – click to include',
  'nav.moveUp': 'Move up',
  'nav.moveDown': 'Move down',

  // Header
  'header.searchPlaceholder': 'Search photos, folders, cameras…',
  'header.aiSearchPlaceholder': 'AI Search: e.g. “dog on beach”…',
  'header.aiMode': 'AI',
  'header.aiToggleTitle': 'Toggle semantic AI search',
  'header.filter': 'Filter',
  'header.filterTitle': 'Show/hide filter & view options',
  'header.slideshow': 'Slideshow',
  'header.slideshowTitle': 'Open Slideshow Studio',
  'header.details': 'Details',
  'header.detailsTitle': 'Show/hide Details panel (Key I)',
  'header.switchToLight': 'Switch to light theme',
  'header.switchToDark': 'Switch to dark theme',
  'header.tagPrefix': 'Tag',
  'header.memories': 'Memories',
  'app.semanticBanner':
    'Semantic AI matches incl. video key scenes — double-clicking a video jumps straight to the matching second (e.g.',

  // Filter bar
  'filter.type': 'Type',
  'filter.all': 'All',
  'filter.photos': 'Photos',
  'filter.videos': 'Videos',
  'filter.legacyVideos': 'Legacy',
  'filter.selection': 'Selection',
  'filter.favorites': 'Favorites',
  'filter.stars': 'Stars',
  'filter.minStars': 'Min. {n} ★',
  'filter.culling': 'Culling',
  'filter.onlyPick': 'Picks only',
  'filter.onlyReject': 'Rejects only',
  'filter.view': 'View',
  'filter.small': 'Small',
  'filter.medium': 'Medium',
  'filter.large': 'Large',
  'filter.stacks': 'Stacks',
  'filter.stacksTitle': 'Group Live Photo & burst stacks in grid',
  'filter.reset': 'Reset filters',
  'filter.activeFilters': 'Active filters:',
  'filter.clearAll': 'Clear all',

  // Grid
  'grid.emptyTitle': 'No media in this view yet',
  'grid.emptyDesc':
    'Link a folder on an internal, external or network drive. Your photos and videos stay exactly where they are.',
  'grid.emptyAction': 'Link folders',
  'grid.archiveEmptyTitle': 'Your archive is empty',
  'grid.archiveEmptyDesc': 'Archived photos and videos leave the Timeline and are kept here. The files stay untouched.',
  'grid.albumEmptyTitle': 'This album is empty',
  'grid.albumEmptyDesc': 'Select photos or videos in the Timeline and add them with “Album” in the bar at the bottom.',
  'grid.smartAlbumEmptyTitle': 'Nothing matches this smart album yet',
  'grid.smartAlbumEmptyDesc': 'Photos and videos appear here automatically as soon as they match its rules.',
  'grid.filteredEmptyTitle': 'No matching media found',
  'grid.filteredEmptyDesc': 'Try another search term, other filters or another folder.',
  'grid.goToTimeline': 'Go to Timeline',
  'grid.loadingMore': 'Loading more items… ({loaded} of {total})',
  'grid.jumpToYear': 'Jump to {year}',
  'grid.filesCount': '{count} files',
  'grid.selectItem': 'Select for slideshow / export / archive',
  'grid.selectGroup': 'Select all loaded items in this section',
  'grid.deselectGroup': 'Deselect this section',
  'grid.video': 'Video',
  'grid.offline': 'Drive offline',

  // On this day
  'otd.title': 'On this day ({date})',
  'otd.titleFuzzy': 'Memories around {date}',
  'otd.yearSingular': 'year',
  'otd.yearPlural': 'years',
  'otd.media': 'items',
  'otd.hide': 'Hide',
  'otd.slideshow': 'Memory Slideshow',
  'otd.settingsDesc': "Shows photos from today's date in previous years at the top of the Timeline",
  'otd.today': 'Today',
  'otd.pickDate': 'Choose date',
  'otd.prevDay': 'Previous day',
  'otd.nextDay': 'Next day',
  'otd.emptyDate': 'No memories found for this date',
  'otd.yearsAgoOne': '1 year ago ({year})',
  'otd.yearsAgoMany': '{n} years ago ({year})',
  'otd.doubleClickTip': '{name} — double-click to view',

  // Status bar
  'status.ready': 'Ready',
  'status.pause': 'Pause',
  'status.resume': 'Resume',
  'status.checked': '{count} selected:',
  'status.export': 'Export',
  'status.album': 'Album',
  'status.archive': 'Archive',
  'status.unarchive': 'Unarchive',
  'status.clearSelection': 'Clear',
  'status.onlineDrives': '{online}/{total} Online',
  'status.checkedStats': '{scanned} checked, {added} new',
  'status.removeFromAlbum': 'Remove from album',
  'status.moveFiles': 'Move files',
  'status.moveFilesTitle': 'Note: Moves the original files on disk into another folder',
  'status.moveFilesDisabledRo': 'Disabled: Selection contains read-only files or no writable destination folder',
  'status.deleteFiles': 'Delete files',
  'status.deleteFilesTitle':
    'Warning: Physically deletes the selected original files from disk (Recycle Bin or permanent)',
  'status.deleteFilesDisabledRo': 'Disabled: Selection contains read-only or offline files',
  'status.scanStarting': 'Starting indexing…',
  'status.scanRunning': 'Indexing in progress…',
  'status.scanPaused': 'Indexing paused',
  'status.scanDiscoveringRoot': 'Scanning files in {root}…',
  'status.scanIndexingRoot': 'Phase 1/2: Indexing {root} ({scanned}/{total})…',
  'status.scanThumbsRoot': 'Phase 2/2: Thumbnails for {root} ({done}/{total})…',
  'status.scanDone': 'Completed ({scanned} checked, {added} new, {thumbs} thumbnails)',

  // Tools for a selection
  'tools.duplicates': 'Duplicates',
  'tools.duplicatesTitle': 'Find duplicates & burst shots',
  'tools.compare': 'Compare',
  'tools.dateGps': 'Date/GPS',
  'tools.printPdf': 'Print/PDF',

  // Folder manager
  'folders.title': 'Manage Linked Folders',
  'folders.subtitle': 'Link one or multiple folders at once — including interchangeable backup drives.',
  'folders.addSection': 'Link folders (multi-select supported)',
  'folders.pathPlaceholder': 'Enter a path or choose multiple folders on the right…',
  'folders.choose': 'Choose folders…',
  'folders.selected': 'Selected folders ({count}):',
  'folders.clearSelection': 'Clear selection ({count})',
  'folders.readOnly': 'Strict Read-Only Mode',
  'folders.readOnlyDesc': 'Blocks any deletion, move, or write inside this folder.',
  'folders.advanced': 'Advanced Folder Options',
  'folders.advancedSub': 'XMP sidecar sync & exclusion patterns',
  'folders.linkBtn': 'Link & Index',
  'folders.linkManyBtn': 'Link & Index {count} Folders',
  'folders.linking': 'Linking…',
  'folders.currentLinked': 'Currently Linked Folders ({count})',
  'folders.noneLinked': 'No folders linked yet.',
  'folders.mirrors': 'Mirror / Backup Drives ({count})',
  'folders.addMirror': 'Add backup drive…',
  'folders.removeMirror': 'Remove this drive',
  'folders.importXmp': 'Import XMP sidecars',
  'folders.unlink': 'Remove from catalog (original files stay untouched)',
  'folders.mirrorsHint':
    'Register identical copies of this folder on other external drives. Tolvek frameGrove switches automatically to whichever drive is plugged in — with zero duplicates.',
  'folders.primaryDrive': 'Primary drive',
  'folders.backupMirror': 'Backup mirror',
  'folders.active': 'Active',
  'folders.readyOnline': 'Ready (Online)',
  'folders.offline': 'Offline',
  'folders.doneTitle': 'Linking complete',
  'folders.errPickOne': 'Please select at least one folder.',
  'folders.scanDoneSummary':
    'Linking & indexing complete — {scanned} files checked, {added} new, {thumbs} thumbnails created.',
  'folders.linkedOne': 'Folder “{name}” linked — indexing…',
  'folders.linkedMany': '{count} folders linked — indexing…',
  'folders.removedNotice': 'Removed “{name}” from catalog (original files stay untouched).',
  'folders.mirrorAdded':
    'Backup drive added for “{name}”. Tolvek frameGrove will automatically switch to whichever drive is connected.',
  'folders.badgeReadOnly': 'Read-Only',
  'folders.badgeWritable': 'Writable',
  'folders.unlockTempTitle': 'Temporarily disable read-only protection to clean up this folder',
  'folders.relockTitle': 'Re-enable read-only protection',
  'folders.tempUnlockBanner': 'Read-only temporarily disabled for {names} — deleting & moving files enabled.',
  'folders.relockNow': 'Re-lock',
  'folders.xmpInfoTitle': 'What is XMP-Sidecar?',
  'folders.xmpInfoSubtitle': 'Plain-language guide — for sharing tags with other photo apps',
  'folders.xmpInfoIntro':
    'An XMP sidecar is a small text file next to a photo that holds its star rating, color label, and tags. The photo itself is never changed, and other photo apps can read the same file.',
  'folders.xmpInfoOffTitle': 'Off (Recommended for most users)',
  'folders.xmpInfoOffDesc':
    "All ratings, color labels, and tags are saved only in Tolvek frameGrove's fast local catalog. No .xmp files are read or created in your folders.",
  'folders.xmpInfoReadTitle': 'Read (.xmp read-only)',
  'folders.xmpInfoReadDesc':
    'Imports existing star ratings, color labels, and tags from .xmp files already in your folder (e.g. from Lightroom or digiKam) without creating or changing any files.',
  'folders.xmpInfoWriteTitle': 'Read & Write (.xmp read & save)',
  'folders.xmpInfoWriteDesc':
    'Also writes your ratings, color labels, and tags to .xmp files next to your photos. Requires turning off Strict Read-Only Mode for this folder.',
  'folders.xmpInfoTip': "Tip: If you don't use another photo program, simply leave this set to Off.",
  'folders.xmpInfoClose': 'Got it',

  // Albums
  'album.parentNone': 'None (top level)',
  'album.addSubAlbum': 'Add album or folder here',
  'album.moveOut': 'Move to top level',
  'album.moveToFolder': 'Move to folder',
  'album.modeCopy': 'Copy',
  'album.modeMove': 'Move',
  'album.copyToAlbum': 'Copy to another album',
  'album.moveToAlbum': 'Move to another album',
  'album.noOtherAlbums': 'No other manual albums available.',

  // Archive folders
  'archive.newFolder': 'New archive folder',
  'archive.newSubFolder': 'Create subfolder',
  'archive.assignFolder': 'Archive folder',
  'archive.rootFolder': 'Archive (top level)',
  'archive.deleteFolder': 'Delete archive folder',

  // Inspector
  'inspector.addToAlbum': 'Add to album',
  'inspector.stack': 'Stack',

  // Date and GPS dialog

  // Move dialog

  // Delete dialog

  // Duplicates dialog

  // Compare dialog

  // Lightbox
  'lightbox.cropBadge': 'Edited',
  'lightbox.cropBadgeTitle': 'Edited copy of an original photo',

  // Photo editor
  'lightbox.captureSaveAs': 'Save as…',

  // Contact sheet

  // Video player
  'video.decodeError': 'Video could not be decoded. You can open it externally or repair it via the Archive Converter.',
  'video.driveOffline': 'Drive is currently offline',
  'video.driveOfflineDesc': 'Connect the external drive to play this video.',
  'video.forceUniversal': 'Force Universal Engine',
  'video.openExternal': 'Open externally',
  'video.initEngine': 'Initializing Universal Video Engine…',
  'video.decodingLegacy': 'Universal Engine decoding legacy format…',
  'video.loading': 'Loading video…',
  'video.playPauseTitle': 'Play / pause (Space)',
  'video.muteTitle': 'Mute / unmute',
  'video.volumeTitle': 'Volume',
  'video.boostTitle': 'Boost quiet recordings',
  'video.boostLabel': 'Audio {pct}%',
  'video.speedTitle': 'Playback speed',
  'video.audioNone': 'none',
  'video.direct': 'Direct',
  'video.deintTitle': 'Deinterlacing removes the comb lines of camcorder and TV recordings',
  'video.deintOn': 'On (Bwdif)',
  'video.deintOff': 'Off',
  'video.aspectLabel': 'Aspect:',
  'video.aspectTitle': 'Correct the aspect ratio',
  'video.archiveBtn': 'Archive…',
  'video.archiveTitle': 'Convert into an archive MP4',
  'video.fullscreenTitle': 'Full screen',

  // Archive converter
  'converter.title': 'Video Archive Converter',
  'converter.subtitleOne': 'Turn this video into an MP4 copy that plays everywhere',
  'converter.subtitleMany': 'Turn {count} videos into MP4 copies that play everywhere',
  'converter.selectedVideos': 'Selected Videos ({count})',
  'converter.presetHeader': 'Conversion Preset',
  'converter.presetUniversal': 'Universal',
  'converter.presetUniversalDesc': 'Best compatibility for TV, phone & PC.',
  'converter.presetCompact': 'Space-Saving',
  'converter.presetCompactDesc': 'Approx. 40% smaller, great for camcorders.',
  'converter.presetRepair': 'Repair',
  'converter.presetRepairSub': 'Lossless Remux',
  'converter.presetRepairDesc': 'Repairs container headers without re-encoding.',
  'converter.advancedTitle': 'Advanced options',
  'converter.advancedSub': 'Deinterlacing, the original file and metadata',
  'converter.deinterlace': 'Deinterlacing (MiniDV / VHS / DVD)',
  'converter.deintAuto': 'Auto Bwdif (25p progressive)',
  'converter.deintBob': 'Smooth Bwdif (50p double rate)',
  'converter.deintOff': 'Off (unchanged)',
  'converter.keepOriginal': 'Keep original file safely (recommended)',
  'converter.keepOriginalRo': 'Enforced because of read-only folder.',
  'converter.keepOriginalDesc': 'Disabling moves the original to Trash after completion.',
  'converter.preserveTs': 'Preserve timestamps & container metadata',
  'converter.copyMeta': 'Copy ratings & favorites to converted file',
  'converter.queue': 'Conversion Queue ({count})',
  'converter.done': 'Done',
  'converter.error': 'Error',
  'converter.queued': 'Queued…',
  'converter.starting': 'Starting…',
  'converter.startBtn': 'Start Conversion ({count})',

  // Faces
  'faces.unnamed': 'Unnamed #{id}',

  // People view

  // AI models and analysis
  'ai.modelFacesName': 'Face Recognition (OpenCV YuNet + SFace)',
  'ai.modelFacesDesc': 'Finds faces in your photos and groups them into people.',
  'ai.modelSemanticName': 'Semantic Search (SigLIP 2 Multilingual INT8)',
  'ai.modelSemanticDesc': 'Finds photos and video scenes from a description in your own words.',
  'ai.statusPaused': 'AI analysis paused',
  'ai.statusRunning': 'AI analysis running…',
  'ai.statusFaces': 'Face recognition ({provider}) — {processed} / {total} ({faces} faces)…',
  'ai.statusSemantic': 'Semantic indexing ({provider}) — {processed} / {total} ({scenes} video scenes)…',
  'ai.statusDone': 'AI analysis completed ({processed} files, {faces} faces, {scenes} video scenes).',
  'ai.statusError': 'AI analysis stopped with an error.',

  // Map

  // Slideshow

  // Export
  'export.dialogTitle': 'Save export as ZIP archive',
  'export.statusFailed': 'Export failed.',

  // Settings
  'settings.title': 'Settings & Options',
  'settings.language': 'Language',
  'settings.languageDesc': 'Choose the display language for the entire interface.',
};

export type TextKey = keyof typeof en;

/** A language's texts. One that lacks a key does not compile. */
export type Dictionary = Record<TextKey, string>;
