/** Whole messages. */
const exact = {
  // AI models, analysis and model import
  'ONNX Environment nicht verfügbar': 'ONNX environment not available',
  'Quellordner existiert nicht.': 'Source folder does not exist.',
  'Keine Verbindung: Der Server wurde nicht gefunden.': 'No connection: the server was not found.',
  'Der Server lehnt die Verbindung ab.': 'The server refuses the connection.',
  'Der Server antwortet nicht.': 'The server does not answer.',
  'Das Zertifikat des Servers ist ungültig.': "The server's certificate is invalid.",
  'Die Verbindung ist abgebrochen.': 'The connection broke off.',
  'Download läuft bereits.': 'Download is already in progress.',
  'Eine KI-Analyse läuft bereits.': 'An AI analysis is already running.',
  'Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace, 39 MB) ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.':
    'The face recognition model (OpenCV YuNet + SFace, 39 MB) is not installed yet. Please download or import it locally first.',
  'Das semantische Such-Modell (SigLIP 2, 393 MB) ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.':
    'The semantic search model (SigLIP 2, 393 MB) is not installed yet. Please download or import it locally first.',
  'Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace) ist noch nicht installiert.':
    'The face recognition model (OpenCV YuNet + SFace) is not installed yet.',
  'Gesichtserkennungs-Modell (yunet_det.onnx) nicht gefunden.': 'Face recognition model (yunet_det.onnx) not found.',
  'Gesichtserkennungs-Modell (sface_rec.onnx) nicht gefunden.': 'Face recognition model (sface_rec.onnx) not found.',
  'Semantisches Such-Modell (SigLIP 2) ist noch nicht installiert. Bitte unter Einstellungen → Lokale KI laden.':
    'Semantic search model (SigLIP 2) is not installed yet. Please download it under Settings → Local AI.',
  'Tokenizer-Datei nicht gefunden.': 'Tokenizer file not found.',
  'Text-Encoder-Modell nicht gefunden.': 'Text encoder model not found.',
  'Gesicht zu klein für zuverlässige Erkennung': 'Face too small for reliable recognition',
  'Gesicht nicht gefunden': 'Face not found',
  'Das Foto konnte nicht gelesen werden.': 'The photo could not be read.',
  'Semantisches Bildmodell nicht gefunden.': 'Semantic image model not found.',

  // Catalog, previews and the photo editor
  'Datei nicht im Katalog gefunden': 'File not found in the catalog',
  'Datei nicht im Katalog gefunden.': 'File not found in the catalog.',
  'Laufwerk ist offline und keine Vorschau im Cache.': 'The drive is offline and no preview is cached.',
  'Nicht unterstütztes Medienformat': 'Unsupported media format',
  'Ungültiger Bildausschnitt.': 'Invalid crop area.',
  'Bildausschnitte werden nur für Fotos unterstützt.': 'Cropping is only supported for photos.',
  'Videos werden für den Bildausschnitt nicht unterstützt.': 'Videos cannot be cropped.',
  'Das Laufwerk dieser Datei ist aktuell offline.': 'The drive of this file is currently offline.',
  'Originaldatei wurde auf der Festplatte nicht gefunden.': 'The original file was not found on disk.',
  'Nicht unterstütztes Bildformat.': 'Unsupported image format.',
  "Dieser Ordner ist schreibgeschützt. Bitte nutze 'Speichern unter…'.":
    "This folder is read-only. Please use 'Save as…'.",
  'Zielordner nicht ermittelbar.': 'Could not determine the destination folder.',
  'Konnte keinen freien Dateinamen finden.': 'Could not find a free file name.',
  'Der Papierkorb konnte sich den Ort der Datei nicht merken (Datenträger voll?).':
    'The trash could not record where the file came from (volume full?).',
  'Kein Zielpfad angegeben.': 'No destination path given.',
  'Das Originalfoto darf nicht überschrieben werden. Bitte einen anderen Dateinamen wählen.':
    'The original photo must not be overwritten. Please choose a different file name.',
  'Ungültiger Dateiname.': 'Invalid file name.',

  // Files, root folders and mirrors
  'Dateien ohne Dateiendung können hier nicht direkt geöffnet werden.':
    'Files without an extension cannot be opened directly here.',
  'Netzwerk-/UNC-Pfade können aus Sicherheitsgründen nicht direkt geöffnet werden.':
    'For security reasons, network/UNC paths cannot be opened directly.',
  'Ungültiger Zielpfad (Pfad-Traversal nicht erlaubt).': 'Invalid destination path (path traversal is not allowed).',
  'Datei nicht gefunden': 'File not found',
  'Root-Ordner nicht gefunden': 'Root folder not found',
  'Root nicht gefunden': 'Root folder not found',
  'Datei ist nicht erreichbar (Laufwerk offline).': 'File is unreachable (drive offline).',
  'Elternordner nicht ermittelbar': 'Could not determine the parent folder',
  'Ziel-Ordner nicht gefunden': 'Destination folder not found',
  'Ziel-Laufwerk ist offline.': 'The destination drive is offline.',
  'Asset nicht gefunden': 'Media item not found',
  'Ein Scan läuft bereits – bitte kurz warten.': 'A scan is already running — please wait a moment.',
  'Lizenzordner nicht gefunden.': 'License folder not found.',
  'Root-Ordner nach Einfügen nicht gefunden': 'Root folder not found after adding it',
  'Verknüpfter Ordner nicht gefunden.': 'Linked folder not found.',
  'Dieses Laufwerk / Verzeichnis ist bereits als Spiegel für diesen Ordner eingetragen.':
    'This drive / directory is already registered as a mirror of this folder.',
  'Spiegel-Eintrag nicht gefunden.': 'Mirror entry not found.',
  'Das letzte verbleibende Laufwerk kann nicht entfernt werden. Entferne stattdessen den gesamten Ordner.':
    'The last remaining drive cannot be removed. Remove the whole folder instead.',
  'Aktion blockiert: Dieser verknüpfte Ordner befindet sich im strikten Read-Only-Modus.':
    'Action blocked: This linked folder is in strict read-only mode.',
  'Aktion blockiert: Die Datei ist eine Verknüpfung oder liegt nicht mehr in ihrem verknüpften Ordner.':
    'Action blocked: The file is a link or no longer lies in its linked folder.',
  'Aktion blockiert: Die Datei wurde seit dem letzten Scan verändert oder ersetzt.':
    'Action blocked: The file has been changed or replaced since the last scan.',

  // Folder, album and tag names
  'Ordnername darf nicht leer sein.': 'The folder name must not be empty.',
  'Ein Ordner kann nicht sein eigener Unterordner sein.': 'A folder cannot be its own subfolder.',
  'Zyklische Ordnerstruktur nicht erlaubt.': 'A cyclic folder structure is not allowed.',
  'Albumname darf nicht leer sein.': 'The album name must not be empty.',
  'Alben können nur in einer Album-Mappe abgelegt werden.': 'Albums can only be placed in an album folder.',
  'Album nach Erstellen nicht gefunden': 'Album not found after creating it',
  'Eine Mappe kann nicht ihr eigenes Unterelement sein.': 'An album folder cannot be placed inside itself.',
  'Zyklische Mappen-Hierarchie nicht erlaubt.': 'A cyclic album folder hierarchy is not allowed.',
  'Album nicht gefunden': 'Album not found',
  'Tag-Name darf nicht leer sein.': 'The tag name must not be empty.',
  'Tag nicht gefunden': 'Tag not found',
  'Ordner nicht gefunden': 'Folder not found',
  'Bitte einen Namen eingeben.': 'Please enter a name.',

  // Export and mail
  'Speichern im Anwendungsdaten-Ordner ist nicht erlaubt.': 'Saving in the application data folder is not allowed.',
  'Ein Export läuft bereits.': 'An export is already running.',
  'Bitte wähle einen Zielpfad aus.': 'Please choose a destination path.',
  'Keine online verfügbaren Dateien zum Exportieren gefunden.': 'No online files found to export.',
  'Export fehlgeschlagen.': 'Export failed.',
  'Keine Datei konnte exportiert werden.': 'No file could be exported.',
  'Keine Anhang-Datei gefunden.': 'No attachment file found.',
  'Kein kompatibles Standard-E-Mail-Programm gefunden. Die Datei wurde im Zielordner gespeichert.':
    'No compatible default email app found. The file was saved in the destination folder.',
  'MAPI32.dll nicht verfügbar': 'MAPI32.dll not available',
  'MAPISendMailW nicht verfügbar': 'MAPISendMailW not available',
  'Anhang ist größer als 50 MB für .eml-Entwurf.': 'The attachment is larger than the 50 MB allowed for an .eml draft.',
  'Bitte wähle eine Ziel-ZIP-Datei oder einen Zielordner aus.':
    'Please choose a destination ZIP file or a destination folder.',
  'Keine Dateien konnten in das ZIP-Archiv exportiert werden.': 'No files could be exported to the ZIP archive.',

  // Images and video frames
  'FFmpeg WebP fehlgeschlagen': 'FFmpeg WebP failed',
  'Bildformat konnte nicht dekodiert werden.': 'The image format could not be decoded.',
  'Quellbild hat ungültige Abmessungen.': 'The source image has invalid dimensions.',
  'FFmpeg Video-Thumbnail fehlgeschlagen': 'FFmpeg video thumbnail failed',

  // Slideshow export
  'Ein Diashow-Export läuft bereits.': 'A slideshow export is already running.',
  'Der Datenträger ist voll.': 'The disk is full.',
  'Keine Medien für den Diashow-Export ausgewählt.': 'No media selected for the slideshow export.',
  'Keine online verfügbaren Fotos/Videos für den Diashow-Export gefunden.':
    'No online photos/videos found for the slideshow export.',
  'FFmpeg stdin nicht verfügbar': 'FFmpeg stdin not available',
  'Kein Foto geladen.': 'No photo loaded.',
  'FFmpeg-Pipe Thread abgestürzt': 'FFmpeg pipe thread crashed',

  // Video and conversion
  'Konvertierte Datei ist leer oder beschädigt.': 'The converted file is empty or damaged.',
  'Video nicht im Katalog gefunden': 'Video not found in the catalog',
  'Keine Videos zum Konvertieren ausgewählt.': 'No videos selected for conversion.',
  'Keine gültigen Videos in der Auswahl.': 'No valid videos in the selection.',
  'Video nicht gefunden': 'Video not found',
  'Quelldatei nicht erreichbar.': 'Source file is unreachable.',
  'FFmpeg-Konvertierung fehlgeschlagen (ggf. Codec inkompetibel für Remux — bitte H.264 Preset wählen).':
    'FFmpeg conversion failed (codec may be incompatible for remux — please choose the H.264 preset).',
};

/** What stands before the first ": " of a message. */
const prefixes = {
  'Task-Fehler': 'Task error',
  'Verzeichnis existiert nicht': 'Directory does not exist',
  'Zielordner existiert nicht': 'Destination folder does not exist',
  'Datei nicht gefunden': 'File not found',
  'Pfad nicht gefunden': 'Path not found',
  'Gespeicherte Datei nicht lesbar': 'Saved file is unreadable',
  'Umbenennen fehlgeschlagen': 'Renaming failed',
  'Zielverzeichnis erstellen fehlgeschlagen': 'Failed to create the destination directory',
  'Kopieren beim Verschieben fehlgeschlagen': 'Copying failed while moving',
  'Kopieren fehlgeschlagen': 'Copying failed',
  'Gesichter-Scan Fehler': 'Face scan error',
  'Endgültiges Löschen fehlgeschlagen': 'Permanent deletion failed',
  'Verschieben in den Papierkorb fehlgeschlagen': 'Moving to Trash failed',
  'Original in Papierkorb verschieben fehlgeschlagen': 'Moving the original to Trash failed',
  'Vollbild fehlgeschlagen': 'Full screen failed',
  'Cache-Statistik Fehler': 'Cache statistics error',
  'Cache-Bereinigung Fehler': 'Cache clean-up error',
  'Datenordner konnte nicht geöffnet werden': 'Could not open the data folder',
  'Lizenzordner konnte nicht geöffnet werden': 'Could not open the license folder',
  'Datei konnte nicht extern geöffnet werden': 'Could not open the file externally',
  'Dateimanager konnte nicht geöffnet werden': 'Could not open the file manager',
  'Spiegel-Laufwerk aktivieren fehlgeschlagen': 'Failed to activate the mirror drive',
  'Ordner verknüpfen fehlgeschlagen': 'Failed to link folder',
  'Spiegel-Laufwerk speichern fehlgeschlagen': 'Failed to save the mirror drive',
  'Pfad-Update in DB fehlgeschlagen': 'Failed to update the path in the database',
  'Pfad konnte nicht aufgelöst werden': 'Could not resolve the path',
  'Quelldatei konnte nach dem Kopieren nicht entfernt werden': 'Could not remove the source file after copying',
  'Zielordner Fehler': 'Destination folder error',
  'ZIP-Export fehlgeschlagen': 'ZIP export failed',
  'Temporärer E-Mail-Ordner Fehler': 'Temporary email folder error',
  'Anhang-Datei nicht gefunden': 'Attachment file not found',
  'Temporärer Ordner fehlgeschlagen': 'Failed to create a temporary folder',
  'ZIP-Datei konnte nicht erstellt werden': 'Could not create the ZIP file',
  'ZIP-Archiv konnte nicht abgeschlossen werden': 'Could not finish the ZIP archive',
  'ZIP-Archiv Schreibfehler': 'ZIP archive write error',
  'ZIP-Datei konnte nicht gespeichert werden': 'Could not save the ZIP file',
  'ZIP-Eintrag Fehler': 'ZIP entry error',
  'Datei öffnen fehlgeschlagen': 'Failed to open file',
  'Datei erstellen fehlgeschlagen': 'Failed to create file',
  'Zieldatei erstellen Fehler': 'Error creating the destination file',
  'Datei nicht lesbar': 'File is unreadable',
  'Metadaten nicht lesbar': 'Metadata is unreadable',
  'Bild öffnen fehlgeschlagen': 'Failed to open image',
  'Bildformat unbekannt': 'Unknown image format',
  'Bild-Decode Fehler': 'Image decoding error',
  'Dekodiertes Bild nicht lesbar': 'Decoded image is unreadable',
  'PNG-Speichern fehlgeschlagen': 'Saving the PNG failed',
  'JPEG-Speichern fehlgeschlagen': 'Saving the JPEG failed',
  'Speichern fehlgeschlagen': 'Saving failed',
  'FFmpeg Dekodierung fehlgeschlagen': 'FFmpeg decoding failed',
  'FFmpeg Bild-Fallback fehlgeschlagen': 'FFmpeg image fallback failed',
  'FFmpeg starten fehlgeschlagen': 'Failed to start FFmpeg',
  'Konvertierte Datei speichern fehlgeschlagen': 'Failed to save the converted file',
  'Konvertierte Datei katalogisieren fehlgeschlagen': 'Failed to add the converted file to the catalog',
  'FFmpeg-Konverter Fehler': 'FFmpeg converter error',
  'Die Datei konnte nicht als Video gelesen werden': 'The file could not be read as a video',
  'Bild konnte nicht geladen werden': 'Could not load the image',
  'Foto-Folie rendern': 'Rendering photo slide',
  'Video-Folie rendern': 'Rendering video slide',
  'Nicht lesbar und in der Diashow ausgelassen': 'Unreadable and left out of the slideshow',
  'Ungültiger Netzwerkpfad': 'Invalid network path',
  'Ungültiger Windows-Pfad': 'Invalid Windows path',
  'XMP-Sidecar schreiben fehlgeschlagen': 'Failed to write the XMP sidecar',
  'Lesefehler beim Download': 'Read error during download',
  'Schreibfehler beim Download': 'Write error during download',
  'HTTP-Client Fehler': 'HTTP client error',
  'ONNX Environment Init Fehler': 'ONNX environment initialization error',
  'ONNX Builder Fehler': 'ONNX builder error',
  'ONNX Threads Fehler': 'ONNX threads error',
  'YuNet Inferenz Fehler': 'YuNet inference error',
  'SFace Inferenz Fehler': 'SFace inference error',
  'SigLIP2 Vision Fehler': 'SigLIP2 vision error',
  'SigLIP2 Text Fehler': 'SigLIP2 text error',
  'Tokenizer laden fehlgeschlagen': 'Failed to load the tokenizer',
  'Tokenisierung fehlgeschlagen': 'Tokenization failed',
};

/** The English tables name the German texts; every other language has the same rows. */
export interface MessageTables {
  exact: typeof exact;
  prefixes: typeof prefixes;
}

export const en: MessageTables = { exact, prefixes };
