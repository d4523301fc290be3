import type { Dictionary } from './en';

export const de: Dictionary = {
  // Common words
  'common.cancel': 'Abbrechen',
  'common.close': 'Schließen',
  'common.save': 'Speichern',

  // Colour labels
  'color.red': 'Rot',
  'color.yellow': 'Gelb',
  'color.green': 'Grün',
  'color.blue': 'Blau',
  'color.purple': 'Lila',

  // Native dialogs
  'dialog.pickAudio': 'Hintergrundmusik auswählen',
  'dialog.saveMp4': 'Diashow als MP4-Video exportieren',
  'dialog.pickFolder': 'Ordner auswählen',
  'dialog.pickFolders': 'Ein oder mehrere Medien-Ordner verknüpfen',

  // Navigation
  'nav.timeline': 'Zeitstrahl',
  'nav.people': 'Personen',
  'nav.map': 'Weltkarte',
  'nav.archive': 'Archiv',
  'nav.folders': 'Ordner',
  'nav.albums': 'Alben',
  'nav.tags': 'Schlagwörter',
  'nav.options': 'Optionen',
  'nav.mediaCount': '{count} Medien',
  'nav.linkFirstFolder': 'Ersten Ordner verknüpfen',
  'nav.linkFirstFolderSub': 'Direkt verwalten, ohne zu kopieren',
  'nav.newAlbum': 'Neues Album erstellen',
  'nav.rescanAll': 'Alle verfügbaren Ordner neu einlesen',
  'nav.refreshVolumes': 'Laufwerke aktualisieren (USB/NAS)',
  'nav.manageFolders': 'Ordner verknüpfen & verwalten',
  'nav.createAlbum': 'Album oder Smart-Album erstellen',
  'nav.deleteAlbum': 'Album löschen (Originaldateien bleiben erhalten)',
  'nav.toggleSidebarHide': 'Navigation ausblenden',
  'nav.toggleSidebarShow': 'Navigation einblenden',
  'nav.timelineFolderActive': 'Im Zeitstrahl enthalten – zum Ausblenden klicken',
  'nav.timelineFolderInactive': 'Im Zeitstrahl ausgeblendet – zum Einblenden klicken',
  'nav.moveUp': 'Nach oben',
  'nav.moveDown': 'Nach unten',

  // Header
  'header.searchPlaceholder': 'Fotos, Ordner, Kameras suchen…',
  'header.aiSearchPlaceholder': 'KI-Suche: z. B. „Hund am Strand“…',
  'header.aiMode': 'KI',
  'header.aiToggleTitle': 'Semantische KI-Suche ein-/ausschalten',
  'header.filter': 'Filter',
  'header.filterTitle': 'Filter & Ansichtsoptionen ein-/ausblenden',
  'header.slideshow': 'Diashow',
  'header.slideshowTitle': 'Diashow-Studio öffnen',
  'header.details': 'Details',
  'header.detailsTitle': 'Details ein-/ausblenden (Taste I)',
  'header.switchToLight': 'Zum hellen Design wechseln',
  'header.switchToDark': 'Zum dunklen Design wechseln',
  'header.tagPrefix': 'Schlagwort',
  'header.memories': 'Erinnerungen',
  'app.semanticBanner':
    'Semantische KI-Treffer inkl. Video-Schlüsselszenen — ein Doppelklick auf ein Video springt direkt zur passenden Sekunde (z. B.',

  // Filter bar
  'filter.type': 'Typ',
  'filter.all': 'Alle',
  'filter.photos': 'Fotos',
  'filter.videos': 'Videos',
  'filter.legacyVideos': 'Altformate',
  'filter.selection': 'Auswahl',
  'filter.favorites': 'Favoriten',
  'filter.stars': 'Sterne',
  'filter.minStars': 'Mind. {n} ★',
  'filter.culling': 'Sichtung',
  'filter.onlyPick': 'Nur Picks',
  'filter.onlyReject': 'Nur Rejects',
  'filter.view': 'Ansicht',
  'filter.small': 'Klein',
  'filter.medium': 'Mittel',
  'filter.large': 'Groß',
  'filter.stacks': 'Stapel',
  'filter.stacksTitle': 'Live-Fotos & Serienbilder im Raster stapeln',
  'filter.reset': 'Filter zurücksetzen',
  'filter.activeFilters': 'Aktive Filter:',
  'filter.clearAll': 'Alle entfernen',

  // Grid
  'grid.emptyTitle': 'Noch keine Medien in dieser Ansicht',
  'grid.emptyDesc':
    'Verknüpfe einen Ordner auf einem internen, externen oder Netzlaufwerk. Deine Fotos und Videos bleiben genau dort, wo sie sind.',
  'grid.emptyAction': 'Ordner verknüpfen',
  'grid.archiveEmptyTitle': 'Dein Archiv ist leer',
  'grid.archiveEmptyDesc':
    'Archivierte Fotos und Videos verlassen den Zeitstrahl und werden hier aufbewahrt. Die Dateien bleiben unverändert.',
  'grid.albumEmptyTitle': 'Dieses Album ist leer',
  'grid.albumEmptyDesc':
    'Wähle im Zeitstrahl Fotos oder Videos aus und füge sie über „Album“ in der unteren Leiste hinzu.',
  'grid.smartAlbumEmptyTitle': 'Noch nichts passt zu diesem Smart-Album',
  'grid.smartAlbumEmptyDesc': 'Fotos und Videos erscheinen hier automatisch, sobald sie zu den Regeln passen.',
  'grid.filteredEmptyTitle': 'Keine passenden Medien gefunden',
  'grid.filteredEmptyDesc': 'Versuche es mit einem anderen Suchbegriff, anderen Filtern oder einem anderen Ordner.',
  'grid.goToTimeline': 'Zum Zeitstrahl',
  'grid.loadingMore': 'Lade weitere Medien… ({loaded} von {total})',
  'grid.jumpToYear': 'Zu {year} springen',
  'grid.filesCount': '{count} Dateien',
  'grid.selectItem': 'Für Diashow / Export / Archiv auswählen',
  'grid.selectGroup': 'Alle geladenen Medien dieses Abschnitts auswählen',
  'grid.deselectGroup': 'Auswahl dieses Abschnitts aufheben',
  'grid.video': 'Video',
  'grid.offline': 'Laufwerk offline',

  // On this day
  'otd.title': 'An diesem Tag ({date})',
  'otd.titleFuzzy': 'Erinnerungen rund um den {date}',
  'otd.yearSingular': 'Jahr',
  'otd.yearPlural': 'Jahre',
  'otd.media': 'Medien',
  'otd.hide': 'Ausblenden',
  'otd.slideshow': 'Erinnerungs-Diashow',
  'otd.settingsDesc': 'Zeigt oben im Zeitstrahl Fotos vom heutigen Datum aus früheren Jahren',
  'otd.today': 'Heute',
  'otd.pickDate': 'Datum wählen',
  'otd.prevDay': 'Vorheriger Tag',
  'otd.nextDay': 'Nächster Tag',
  'otd.emptyDate': 'Keine Erinnerungen für dieses Datum gefunden',
  'otd.yearsAgoOne': 'Vor 1 Jahr ({year})',
  'otd.yearsAgoMany': 'Vor {n} Jahren ({year})',
  'otd.doubleClickTip': '{name} — zum Ansehen doppelklicken',

  // Status bar
  'status.ready': 'Bereit',
  'status.pause': 'Pause',
  'status.resume': 'Fortsetzen',
  'status.checked': '{count} ausgewählt:',
  'status.export': 'Export',
  'status.album': 'Album',
  'status.archive': 'Archivieren',
  'status.unarchive': 'Aus Archiv holen',
  'status.clearSelection': 'Aufheben',
  'status.onlineDrives': '{online}/{total} Online',
  'status.checkedStats': '{scanned} geprüft, {added} neu',
  'status.removeFromAlbum': 'Aus Album entfernen',
  'status.moveFiles': 'Dateien verschieben',
  'status.moveFilesTitle': 'Hinweis: Verschiebt die Originaldateien auf der Festplatte in einen anderen Ordner',
  'status.moveFilesDisabledRo':
    'Deaktiviert: Die Auswahl enthält schreibgeschützte Dateien oder es gibt keinen beschreibbaren Zielordner',
  'status.deleteFiles': 'Dateien löschen',
  'status.deleteFilesTitle':
    'Achtung: Löscht die ausgewählten Originaldateien von der Festplatte (Papierkorb oder endgültig)',
  'status.deleteFilesDisabledRo': 'Deaktiviert: Die Auswahl enthält schreibgeschützte oder nicht erreichbare Dateien',
  'status.scanStarting': 'Indexierung startet…',
  'status.scanRunning': 'Indexierung läuft…',
  'status.scanPaused': 'Indexierung pausiert',
  'status.scanDiscoveringRoot': 'Suche Dateien in {root}…',
  'status.scanIndexingRoot': 'Phase 1/2: Indexiere {root} ({scanned}/{total})…',
  'status.scanThumbsRoot': 'Phase 2/2: Vorschaubilder für {root} ({done}/{total})…',
  'status.scanDone': 'Abgeschlossen ({scanned} geprüft, {added} neu, {thumbs} Vorschaubilder)',

  // Tools for a selection
  'tools.duplicates': 'Duplikate',
  'tools.duplicatesTitle': 'Duplikate & Serienbilder finden',
  'tools.compare': 'Vergleichen',
  'tools.dateGps': 'Datum/GPS',
  'tools.printPdf': 'Druck/PDF',

  // Folder manager
  'folders.title': 'Verknüpfte Ordner verwalten',
  'folders.subtitle': 'Verknüpfe einen oder mehrere Ordner auf einmal — auch austauschbare Backup-Laufwerke.',
  'folders.addSection': 'Ordner verknüpfen (Mehrfachauswahl möglich)',
  'folders.pathPlaceholder': 'Pfad eingeben oder rechts mehrere Ordner wählen…',
  'folders.choose': 'Ordner wählen…',
  'folders.selected': 'Ausgewählte Ordner ({count}):',
  'folders.clearSelection': 'Auswahl leeren ({count})',
  'folders.readOnly': 'Strikter Read-Only-Modus',
  'folders.readOnlyDesc': 'Blockiert jedes Löschen, Verschieben und Schreiben in diesem Ordner.',
  'folders.advanced': 'Erweiterte Ordner-Optionen',
  'folders.advancedSub': 'XMP-Sidecar-Abgleich & Ausschlussmuster',
  'folders.linkBtn': 'Verknüpfen & indexieren',
  'folders.linkManyBtn': '{count} Ordner verknüpfen & indexieren',
  'folders.linking': 'Verknüpfe…',
  'folders.currentLinked': 'Aktuell verknüpfte Ordner ({count})',
  'folders.noneLinked': 'Noch keine Ordner verknüpft.',
  'folders.mirrors': 'Spiegel-/Backup-Laufwerke ({count})',
  'folders.addMirror': 'Backup-Laufwerk hinzufügen…',
  'folders.removeMirror': 'Dieses Laufwerk entfernen',
  'folders.importXmp': 'XMP-Sidecars importieren',
  'folders.unlink': 'Aus dem Katalog entfernen (Originaldateien bleiben erhalten)',
  'folders.mirrorsHint':
    'Trage identische Kopien dieses Ordners auf anderen externen Laufwerken ein. Tolvek frameGrove wechselt automatisch zum angeschlossenen Laufwerk — ganz ohne Duplikate.',
  'folders.primaryDrive': 'Hauptlaufwerk',
  'folders.backupMirror': 'Backup-Spiegel',
  'folders.active': 'Aktiv',
  'folders.readyOnline': 'Bereit (Online)',
  'folders.offline': 'Offline',
  'folders.doneTitle': 'Verknüpfung abgeschlossen',
  'folders.errPickOne': 'Bitte wähle mindestens einen Ordner aus.',
  'folders.scanDoneSummary':
    'Verknüpfung & Indexierung abgeschlossen — {scanned} Dateien geprüft, {added} neu, {thumbs} Vorschaubilder erstellt.',
  'folders.linkedOne': 'Ordner „{name}“ verknüpft — Indexierung läuft…',
  'folders.linkedMany': '{count} Ordner verknüpft — Indexierung läuft…',
  'folders.removedNotice': '„{name}“ aus dem Katalog entfernt (Originaldateien bleiben erhalten).',
  'folders.mirrorAdded':
    'Backup-Laufwerk für „{name}“ hinzugefügt. Tolvek frameGrove wechselt automatisch zum angeschlossenen Laufwerk.',
  'folders.badgeReadOnly': 'Schreibgeschützt',
  'folders.badgeWritable': 'Beschreibbar',
  'folders.unlockTempTitle': 'Schreibschutz vorübergehend aufheben, um diesen Ordner aufzuräumen',
  'folders.relockTitle': 'Schreibschutz wieder aktivieren',
  'folders.tempUnlockBanner': 'Schreibschutz für {names} vorübergehend aufgehoben — Löschen & Verschieben ist möglich.',
  'folders.relockNow': 'Wieder sperren',
  'folders.xmpInfoTitle': 'Was ist XMP-Sidecar?',
  'folders.xmpInfoSubtitle': 'Einfach erklärt — zum Austausch von Schlagwörtern mit anderen Fotoprogrammen',
  'folders.xmpInfoIntro':
    'Ein XMP-Sidecar ist eine kleine Textdatei neben einem Foto, die Sterne, Farbmarkierung und Schlagwörter enthält. Das Foto selbst wird nie verändert, und andere Fotoprogramme können dieselbe Datei lesen.',
  'folders.xmpInfoOffTitle': 'Off (für die meisten empfohlen)',
  'folders.xmpInfoOffDesc':
    'Alle Bewertungen, Farbmarkierungen und Schlagwörter werden nur im schnellen lokalen Katalog von Tolvek frameGrove gespeichert. In deinen Ordnern werden keine .xmp-Dateien gelesen oder angelegt.',
  'folders.xmpInfoReadTitle': 'Read (.xmp nur lesen)',
  'folders.xmpInfoReadDesc':
    'Übernimmt Sterne, Farbmarkierungen und Schlagwörter aus vorhandenen .xmp-Dateien in deinem Ordner (z. B. aus Lightroom oder digiKam), ohne Dateien anzulegen oder zu ändern.',
  'folders.xmpInfoWriteTitle': 'Read & Write (.xmp lesen & speichern)',
  'folders.xmpInfoWriteDesc':
    'Schreibt deine Bewertungen, Farbmarkierungen und Schlagwörter zusätzlich in .xmp-Dateien neben deinen Fotos. Dafür muss der strikte Read-Only-Modus für diesen Ordner ausgeschaltet sein.',
  'folders.xmpInfoTip': 'Tipp: Wenn du kein anderes Fotoprogramm verwendest, lass die Einstellung einfach auf Off.',
  'folders.xmpInfoClose': 'Verstanden',

  // Albums
  'album.parentNone': 'Keine (oberste Ebene)',
  'album.addSubAlbum': 'Hier Album oder Mappe anlegen',
  'album.moveOut': 'Auf die oberste Ebene verschieben',
  'album.moveToFolder': 'In Mappe verschieben',
  'album.modeCopy': 'Kopieren',
  'album.modeMove': 'Verschieben',
  'album.copyToAlbum': 'In anderes Album kopieren',
  'album.moveToAlbum': 'In anderes Album verschieben',
  'album.noOtherAlbums': 'Keine anderen manuellen Alben vorhanden.',

  // Archive folders
  'archive.newFolder': 'Neuer Archiv-Ordner',
  'archive.newSubFolder': 'Unterordner erstellen',
  'archive.assignFolder': 'Archiv-Ordner',
  'archive.rootFolder': 'Archiv (oberste Ebene)',
  'archive.deleteFolder': 'Archiv-Ordner löschen',

  // Inspector
  'inspector.addToAlbum': 'Zu Album hinzufügen',
  'inspector.stack': 'Stapel',

  // Date and GPS dialog

  // Move dialog

  // Delete dialog

  // Duplicates dialog

  // Compare dialog

  // Lightbox
  'lightbox.cropBadge': 'Bearbeitet',
  'lightbox.cropBadgeTitle': 'Bearbeitete Kopie eines Originalfotos',

  // Photo editor
  'lightbox.captureSaveAs': 'Speichern unter…',

  // Contact sheet

  // Video player
  'video.decodeError':
    'Das Video konnte nicht dekodiert werden. Du kannst es extern öffnen oder mit dem Archiv-Konverter reparieren.',
  'video.driveOffline': 'Laufwerk ist derzeit offline',
  'video.driveOfflineDesc': 'Schließe das externe Laufwerk an, um dieses Video abzuspielen.',
  'video.forceUniversal': 'Universal-Engine erzwingen',
  'video.openExternal': 'Extern öffnen',
  'video.initEngine': 'Universal-Video-Engine wird gestartet…',
  'video.decodingLegacy': 'Universal-Engine dekodiert älteres Format…',
  'video.loading': 'Video wird geladen…',
  'video.playPauseTitle': 'Wiedergabe / Pause (Leertaste)',
  'video.muteTitle': 'Ton aus / an',
  'video.volumeTitle': 'Lautstärke',
  'video.boostTitle': 'Leise Aufnahmen verstärken',
  'video.boostLabel': 'Audio {pct} %',
  'video.speedTitle': 'Wiedergabegeschwindigkeit',
  'video.audioNone': 'keins',
  'video.direct': 'Direkt',
  'video.deintTitle': 'Deinterlacing entfernt die Kammlinien von Camcorder- und TV-Aufnahmen',
  'video.deintOn': 'An (Bwdif)',
  'video.deintOff': 'Aus',
  'video.aspectLabel': 'Format:',
  'video.aspectTitle': 'Seitenverhältnis korrigieren',
  'video.archiveBtn': 'Archivieren…',
  'video.archiveTitle': 'In ein Archiv-MP4 konvertieren',
  'video.fullscreenTitle': 'Vollbild',

  // Archive converter
  'converter.title': 'Video-Archiv-Konverter',
  'converter.subtitleOne': 'Dieses Video in eine überall abspielbare MP4-Kopie umwandeln',
  'converter.subtitleMany': '{count} Videos in überall abspielbare MP4-Kopien umwandeln',
  'converter.selectedVideos': 'Ausgewählte Videos ({count})',
  'converter.presetHeader': 'Konvertierungs-Preset',
  'converter.presetUniversal': 'Universell',
  'converter.presetUniversalDesc': 'Beste Kompatibilität für TV, Smartphone & PC.',
  'converter.presetCompact': 'Platzsparend',
  'converter.presetCompactDesc': 'Etwa 40 % kleiner, ideal für Camcorder.',
  'converter.presetRepair': 'Reparieren',
  'converter.presetRepairSub': 'Verlustfreier Remux',
  'converter.presetRepairDesc': 'Repariert Container-Header ohne Neukodierung.',
  'converter.advancedTitle': 'Erweiterte Optionen',
  'converter.advancedSub': 'Deinterlacing, Originaldatei und Metadaten',
  'converter.deinterlace': 'Deinterlacing (MiniDV / VHS / DVD)',
  'converter.deintAuto': 'Auto Bwdif (25p progressiv)',
  'converter.deintBob': 'Flüssiges Bwdif (50p, doppelte Bildrate)',
  'converter.deintOff': 'Aus (unverändert)',
  'converter.keepOriginal': 'Originaldatei sicher behalten (empfohlen)',
  'converter.keepOriginalRo': 'Wegen des Read-Only-Ordners erzwungen.',
  'converter.keepOriginalDesc': 'Andernfalls kommt das Original nach dem Abschluss in den Papierkorb.',
  'converter.preserveTs': 'Zeitstempel & Container-Metadaten beibehalten',
  'converter.copyMeta': 'Bewertungen & Favoriten auf die konvertierte Datei übertragen',
  'converter.queue': 'Warteschlange ({count})',
  'converter.done': 'Fertig',
  'converter.error': 'Fehler',
  'converter.queued': 'Wartet…',
  'converter.starting': 'Wird gestartet…',
  'converter.startBtn': 'Konvertierung starten ({count})',

  // Faces
  'faces.unnamed': 'Unbenannt #{id}',

  // People view

  // AI models and analysis
  'ai.modelFacesName': 'Gesichtserkennung (OpenCV YuNet + SFace)',
  'ai.modelFacesDesc': 'Findet Gesichter in deinen Fotos und gruppiert sie zu Personen.',
  'ai.modelSemanticName': 'Semantische Suche (SigLIP 2 Multilingual INT8)',
  'ai.modelSemanticDesc': 'Findet Fotos und Videoszenen anhand einer Beschreibung in deinen eigenen Worten.',
  'ai.statusPaused': 'KI-Analyse pausiert',
  'ai.statusRunning': 'KI-Analyse läuft…',
  'ai.statusFaces': 'Gesichtserkennung ({provider}) — {processed} / {total} ({faces} Gesichter)…',
  'ai.statusSemantic': 'Semantische Indexierung ({provider}) — {processed} / {total} ({scenes} Videoszenen)…',
  'ai.statusDone': 'KI-Analyse abgeschlossen ({processed} Dateien, {faces} Gesichter, {scenes} Videoszenen).',
  'ai.statusError': 'KI-Analyse wurde mit einem Fehler beendet.',

  // Map

  // Slideshow

  // Export
  'export.dialogTitle': 'Export als ZIP-Archiv speichern',
  'export.statusFailed': 'Export fehlgeschlagen.',

  // Settings
  'settings.title': 'Einstellungen & Optionen',
  'settings.language': 'Sprache',
  'settings.languageDesc': 'Wähle die Anzeigesprache der gesamten Oberfläche.',
};
