import type { MessageTables } from './en';

const exact: MessageTables['exact'] = {
  // AI models, analysis and model import
  'ONNX Environment nicht verfügbar': 'Entorno ONNX no disponible',
  'Quellordner existiert nicht.': 'La carpeta de origen no existe.',
  'Keine Verbindung: Der Server wurde nicht gefunden.': 'Sin conexión: no se ha encontrado el servidor.',
  'Der Server lehnt die Verbindung ab.': 'El servidor rechaza la conexión.',
  'Der Server antwortet nicht.': 'El servidor no responde.',
  'Das Zertifikat des Servers ist ungültig.': 'El certificado del servidor no es válido.',
  'Die Verbindung ist abgebrochen.': 'Se ha cortado la conexión.',
  'Download läuft bereits.': 'Ya hay una descarga en curso.',
  'Eine KI-Analyse läuft bereits.': 'Ya hay un análisis de IA en curso.',
  'Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace, 39 MB) ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.':
    'El modelo de reconocimiento facial (OpenCV YuNet + SFace, 39 MB) aún no está instalado. Descárgalo o impórtalo localmente primero.',
  'Das semantische Such-Modell (SigLIP 2, 393 MB) ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.':
    'El modelo de búsqueda semántica (SigLIP 2, 393 MB) aún no está instalado. Descárgalo o impórtalo localmente primero.',
  'Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace) ist noch nicht installiert.':
    'El modelo de reconocimiento facial (OpenCV YuNet + SFace) aún no está instalado.',
  'Gesichtserkennungs-Modell (yunet_det.onnx) nicht gefunden.':
    'Modelo de reconocimiento facial (yunet_det.onnx) no encontrado.',
  'Gesichtserkennungs-Modell (sface_rec.onnx) nicht gefunden.':
    'Modelo de reconocimiento facial (sface_rec.onnx) no encontrado.',
  'Semantisches Such-Modell (SigLIP 2) ist noch nicht installiert. Bitte unter Einstellungen → Lokale KI laden.':
    'El modelo de búsqueda semántica (SigLIP 2) aún no está instalado. Descárgalo en Ajustes → IA local.',
  'Tokenizer-Datei nicht gefunden.': 'Archivo del tokenizador no encontrado.',
  'Text-Encoder-Modell nicht gefunden.': 'Modelo del codificador de texto no encontrado.',
  'Gesicht zu klein für zuverlässige Erkennung': 'Cara demasiado pequeña para un reconocimiento fiable',
  'Gesicht nicht gefunden': 'Cara no encontrada',
  'Das Foto konnte nicht gelesen werden.': 'No se ha podido leer la foto.',
  'Semantisches Bildmodell nicht gefunden.': 'Modelo semántico de imágenes no encontrado.',

  // Catalog, previews and the photo editor
  'Datei nicht im Katalog gefunden': 'Archivo no encontrado en el catálogo',
  'Datei nicht im Katalog gefunden.': 'Archivo no encontrado en el catálogo.',
  'Laufwerk ist offline und keine Vorschau im Cache.': 'La unidad está desconectada y no hay vista previa en la caché.',
  'Nicht unterstütztes Medienformat': 'Formato multimedia no compatible',
  'Ungültiger Bildausschnitt.': 'Área de recorte no válida.',
  'Bildausschnitte werden nur für Fotos unterstützt.': 'Solo se pueden recortar fotos.',
  'Videos werden für den Bildausschnitt nicht unterstützt.': 'Los vídeos no se pueden recortar.',
  'Das Laufwerk dieser Datei ist aktuell offline.': 'La unidad de este archivo está desconectada.',
  'Originaldatei wurde auf der Festplatte nicht gefunden.': 'No se ha encontrado el archivo original en el disco.',
  'Nicht unterstütztes Bildformat.': 'Formato de imagen no compatible.',
  "Dieser Ordner ist schreibgeschützt. Bitte nutze 'Speichern unter…'.":
    "Esta carpeta es de solo lectura. Usa 'Guardar como…'.",
  'Zielordner nicht ermittelbar.': 'No se ha podido determinar la carpeta de destino.',
  'Konnte keinen freien Dateinamen finden.': 'No se ha encontrado ningún nombre de archivo libre.',
  'Der Papierkorb konnte sich den Ort der Datei nicht merken (Datenträger voll?).':
    'La papelera no pudo registrar de dónde procede el archivo (¿volumen lleno?).',
  'Kein Zielpfad angegeben.': 'No se ha indicado ninguna ruta de destino.',
  'Das Originalfoto darf nicht überschrieben werden. Bitte einen anderen Dateinamen wählen.':
    'No se puede sobrescribir la foto original. Elige otro nombre de archivo.',
  'Ungültiger Dateiname.': 'Nombre de archivo no válido.',

  // Files, root folders and mirrors
  'Dateien ohne Dateiendung können hier nicht direkt geöffnet werden.':
    'Los archivos sin extensión no se pueden abrir directamente aquí.',
  'Netzwerk-/UNC-Pfade können aus Sicherheitsgründen nicht direkt geöffnet werden.':
    'Por motivos de seguridad, las rutas de red/UNC no se pueden abrir directamente.',
  'Ungültiger Zielpfad (Pfad-Traversal nicht erlaubt).': 'Ruta de destino no válida (no puede salir de la carpeta).',
  'Datei nicht gefunden': 'Archivo no encontrado',
  'Root-Ordner nicht gefunden': 'Carpeta raíz no encontrada',
  'Root nicht gefunden': 'Carpeta raíz no encontrada',
  'Datei ist nicht erreichbar (Laufwerk offline).': 'El archivo no es accesible (unidad desconectada).',
  'Elternordner nicht ermittelbar': 'No se ha podido determinar la carpeta superior',
  'Ziel-Ordner nicht gefunden': 'Carpeta de destino no encontrada',
  'Ziel-Laufwerk ist offline.': 'La unidad de destino está desconectada.',
  'Asset nicht gefunden': 'Elemento no encontrado',
  'Ein Scan läuft bereits – bitte kurz warten.': 'Ya hay un escaneo en curso — espera un momento.',
  'Lizenzordner nicht gefunden.': 'Carpeta de licencias no encontrada.',
  'Root-Ordner nach Einfügen nicht gefunden': 'Carpeta raíz no encontrada tras añadirla',
  'Verknüpfter Ordner nicht gefunden.': 'Carpeta vinculada no encontrada.',
  'Dieses Laufwerk / Verzeichnis ist bereits als Spiegel für diesen Ordner eingetragen.':
    'Esta unidad o directorio ya figura como espejo de esta carpeta.',
  'Spiegel-Eintrag nicht gefunden.': 'Entrada del espejo no encontrada.',
  'Das letzte verbleibende Laufwerk kann nicht entfernt werden. Entferne stattdessen den gesamten Ordner.':
    'No se puede quitar la última unidad. Quita la carpeta entera en su lugar.',
  'Aktion blockiert: Dieser verknüpfte Ordner befindet sich im strikten Read-Only-Modus.':
    'Acción bloqueada: esta carpeta vinculada está en modo estricto de solo lectura.',
  'Aktion blockiert: Die Datei ist eine Verknüpfung oder liegt nicht mehr in ihrem verknüpften Ordner.':
    'Acción bloqueada: el archivo es un enlace o ya no está en su carpeta vinculada.',
  'Aktion blockiert: Die Datei wurde seit dem letzten Scan verändert oder ersetzt.':
    'Acción bloqueada: el archivo se ha modificado o sustituido desde el último escaneo.',

  // Folder, album and tag names
  'Ordnername darf nicht leer sein.': 'El nombre de la carpeta no puede estar vacío.',
  'Ein Ordner kann nicht sein eigener Unterordner sein.': 'Una carpeta no puede ser subcarpeta de sí misma.',
  'Zyklische Ordnerstruktur nicht erlaubt.': 'No se permite una estructura de carpetas circular.',
  'Albumname darf nicht leer sein.': 'El nombre del álbum no puede estar vacío.',
  'Alben können nur in einer Album-Mappe abgelegt werden.':
    'Los álbumes solo se pueden colocar en una carpeta de álbumes.',
  'Album nach Erstellen nicht gefunden': 'Álbum no encontrado tras crearlo',
  'Eine Mappe kann nicht ihr eigenes Unterelement sein.':
    'Una carpeta de álbumes no se puede colocar dentro de sí misma.',
  'Zyklische Mappen-Hierarchie nicht erlaubt.': 'No se permite una jerarquía circular de carpetas de álbumes.',
  'Album nicht gefunden': 'Álbum no encontrado',
  'Tag-Name darf nicht leer sein.': 'El nombre de la etiqueta no puede estar vacío.',
  'Tag nicht gefunden': 'Etiqueta no encontrada',
  'Ordner nicht gefunden': 'Carpeta no encontrada',
  'Bitte einen Namen eingeben.': 'Escribe un nombre.',

  // Export and mail
  'Speichern im Anwendungsdaten-Ordner ist nicht erlaubt.':
    'No se permite guardar en la carpeta de datos de la aplicación.',
  'Ein Export läuft bereits.': 'Ya hay una exportación en curso.',
  'Bitte wähle einen Zielpfad aus.': 'Elige una ruta de destino.',
  'Keine online verfügbaren Dateien zum Exportieren gefunden.': 'No hay archivos en línea para exportar.',
  'Export fehlgeschlagen.': 'Error en la exportación.',
  'Keine Datei konnte exportiert werden.': 'No se ha podido exportar ningún archivo.',
  'Keine Anhang-Datei gefunden.': 'No se ha encontrado ningún archivo adjunto.',
  'Kein kompatibles Standard-E-Mail-Programm gefunden. Die Datei wurde im Zielordner gespeichert.':
    'No se ha encontrado una aplicación de correo predeterminada compatible. El archivo se ha guardado en la carpeta de destino.',
  'MAPI32.dll nicht verfügbar': 'MAPI32.dll no disponible',
  'MAPISendMailW nicht verfügbar': 'MAPISendMailW no disponible',
  'Anhang ist größer als 50 MB für .eml-Entwurf.': 'El adjunto supera los 50 MB permitidos para un borrador .eml.',
  'Bitte wähle eine Ziel-ZIP-Datei oder einen Zielordner aus.': 'Elige un archivo ZIP o una carpeta de destino.',
  'Keine Dateien konnten in das ZIP-Archiv exportiert werden.':
    'No se ha podido exportar ningún elemento al archivo ZIP.',

  // Images and video frames
  'FFmpeg WebP fehlgeschlagen': 'Error de FFmpeg con WebP',
  'Bildformat konnte nicht dekodiert werden.': 'No se ha podido decodificar el formato de imagen.',
  'Quellbild hat ungültige Abmessungen.': 'La imagen de origen tiene dimensiones no válidas.',
  'FFmpeg Video-Thumbnail fehlgeschlagen': 'Error de FFmpeg al crear la miniatura del vídeo',

  // Slideshow export
  'Ein Diashow-Export läuft bereits.': 'Ya se está exportando una presentación.',
  'Der Datenträger ist voll.': 'El disco está lleno.',
  'Keine Medien für den Diashow-Export ausgewählt.': 'No hay elementos seleccionados para exportar la presentación.',
  'Keine online verfügbaren Fotos/Videos für den Diashow-Export gefunden.':
    'No hay fotos ni vídeos en línea para exportar la presentación.',
  'FFmpeg stdin nicht verfügbar': 'stdin de FFmpeg no disponible',
  'Kein Foto geladen.': 'No se ha cargado ninguna foto.',
  'FFmpeg-Pipe Thread abgestürzt': 'El hilo de la canalización de FFmpeg ha fallado',

  // Video and conversion
  'Konvertierte Datei ist leer oder beschädigt.': 'El archivo convertido está vacío o dañado.',
  'Video nicht im Katalog gefunden': 'Vídeo no encontrado en el catálogo',
  'Keine Videos zum Konvertieren ausgewählt.': 'No hay vídeos seleccionados para convertir.',
  'Keine gültigen Videos in der Auswahl.': 'No hay vídeos válidos en la selección.',
  'Video nicht gefunden': 'Vídeo no encontrado',
  'Quelldatei nicht erreichbar.': 'El archivo de origen no es accesible.',
  'FFmpeg-Konvertierung fehlgeschlagen (ggf. Codec inkompetibel für Remux — bitte H.264 Preset wählen).':
    'Error en la conversión con FFmpeg (puede que el códec no admita el remux — elige el preajuste H.264).',
};

const prefixes: MessageTables['prefixes'] = {
  'Task-Fehler': 'Error de tarea',
  'Verzeichnis existiert nicht': 'El directorio no existe',
  'Zielordner existiert nicht': 'La carpeta de destino no existe',
  'Datei nicht gefunden': 'Archivo no encontrado',
  'Pfad nicht gefunden': 'Ruta no encontrada',
  'Gespeicherte Datei nicht lesbar': 'No se puede leer el archivo guardado',
  'Umbenennen fehlgeschlagen': 'Error al cambiar el nombre',
  'Zielverzeichnis erstellen fehlgeschlagen': 'Error al crear el directorio de destino',
  'Kopieren beim Verschieben fehlgeschlagen': 'Error al copiar durante el traslado',
  'Kopieren fehlgeschlagen': 'Error al copiar',
  'Gesichter-Scan Fehler': 'Error al buscar caras',
  'Endgültiges Löschen fehlgeschlagen': 'Error al eliminar definitivamente',
  'Verschieben in den Papierkorb fehlgeschlagen': 'Error al mover a la papelera',
  'Original in Papierkorb verschieben fehlgeschlagen': 'Error al mover el original a la papelera',
  'Vollbild fehlgeschlagen': 'Error de pantalla completa',
  'Cache-Statistik Fehler': 'Error en las estadísticas de la caché',
  'Cache-Bereinigung Fehler': 'Error al limpiar la caché',
  'Datenordner konnte nicht geöffnet werden': 'No se ha podido abrir la carpeta de datos',
  'Lizenzordner konnte nicht geöffnet werden': 'No se ha podido abrir la carpeta de licencias',
  'Datei konnte nicht extern geöffnet werden': 'No se ha podido abrir el archivo con otra aplicación',
  'Dateimanager konnte nicht geöffnet werden': 'No se ha podido abrir el gestor de archivos',
  'Spiegel-Laufwerk aktivieren fehlgeschlagen': 'Error al activar la unidad espejo',
  'Ordner verknüpfen fehlgeschlagen': 'Error al vincular la carpeta',
  'Spiegel-Laufwerk speichern fehlgeschlagen': 'Error al guardar la unidad espejo',
  'Pfad-Update in DB fehlgeschlagen': 'Error al actualizar la ruta en la base de datos',
  'Pfad konnte nicht aufgelöst werden': 'No se ha podido resolver la ruta',
  'Quelldatei konnte nach dem Kopieren nicht entfernt werden':
    'No se ha podido eliminar el archivo de origen tras copiarlo',
  'Zielordner Fehler': 'Error en la carpeta de destino',
  'ZIP-Export fehlgeschlagen': 'Error en la exportación ZIP',
  'Temporärer E-Mail-Ordner Fehler': 'Error en la carpeta temporal de correo',
  'Anhang-Datei nicht gefunden': 'Archivo adjunto no encontrado',
  'Temporärer Ordner fehlgeschlagen': 'Error al crear una carpeta temporal',
  'ZIP-Datei konnte nicht erstellt werden': 'No se ha podido crear el archivo ZIP',
  'ZIP-Archiv konnte nicht abgeschlossen werden': 'No se ha podido finalizar el archivo ZIP',
  'ZIP-Archiv Schreibfehler': 'Error de escritura en el archivo ZIP',
  'ZIP-Datei konnte nicht gespeichert werden': 'No se ha podido guardar el archivo ZIP',
  'ZIP-Eintrag Fehler': 'Error en una entrada del ZIP',
  'Datei öffnen fehlgeschlagen': 'Error al abrir el archivo',
  'Datei erstellen fehlgeschlagen': 'Error al crear el archivo',
  'Zieldatei erstellen Fehler': 'Error al crear el archivo de destino',
  'Datei nicht lesbar': 'No se puede leer el archivo',
  'Metadaten nicht lesbar': 'No se pueden leer los metadatos',
  'Bild öffnen fehlgeschlagen': 'Error al abrir la imagen',
  'Bildformat unbekannt': 'Formato de imagen desconocido',
  'Bild-Decode Fehler': 'Error al decodificar la imagen',
  'Dekodiertes Bild nicht lesbar': 'No se puede leer la imagen decodificada',
  'PNG-Speichern fehlgeschlagen': 'Error al guardar el PNG',
  'JPEG-Speichern fehlgeschlagen': 'Error al guardar el JPEG',
  'Speichern fehlgeschlagen': 'Error al guardar',
  'FFmpeg Dekodierung fehlgeschlagen': 'Error de decodificación con FFmpeg',
  'FFmpeg Bild-Fallback fehlgeschlagen': 'Error al leer la imagen con FFmpeg como alternativa',
  'FFmpeg starten fehlgeschlagen': 'Error al iniciar FFmpeg',
  'Konvertierte Datei speichern fehlgeschlagen': 'Error al guardar el archivo convertido',
  'Konvertierte Datei katalogisieren fehlgeschlagen': 'Error al añadir el archivo convertido al catálogo',
  'FFmpeg-Konverter Fehler': 'Error del conversor FFmpeg',
  'Die Datei konnte nicht als Video gelesen werden': 'No se pudo leer el archivo como vídeo',
  'Bild konnte nicht geladen werden': 'No se ha podido cargar la imagen',
  'Foto-Folie rendern': 'Renderizado de la diapositiva de foto',
  'Video-Folie rendern': 'Renderizado de la diapositiva de vídeo',
  'Nicht lesbar und in der Diashow ausgelassen': 'Ilegible y omitido de la presentación',
  'Ungültiger Netzwerkpfad': 'Ruta de red no válida',
  'Ungültiger Windows-Pfad': 'Ruta de Windows no válida',
  'XMP-Sidecar schreiben fehlgeschlagen': 'Error al escribir el sidecar XMP',
  'Lesefehler beim Download': 'Error de lectura durante la descarga',
  'Schreibfehler beim Download': 'Error de escritura durante la descarga',
  'HTTP-Client Fehler': 'Error del cliente HTTP',
  'ONNX Environment Init Fehler': 'Error al inicializar el entorno ONNX',
  'ONNX Builder Fehler': 'Error del constructor de ONNX',
  'ONNX Threads Fehler': 'Error en los hilos de ONNX',
  'YuNet Inferenz Fehler': 'Error de inferencia de YuNet',
  'SFace Inferenz Fehler': 'Error de inferencia de SFace',
  'SigLIP2 Vision Fehler': 'Error del modelo de imagen SigLIP2',
  'SigLIP2 Text Fehler': 'Error del modelo de texto SigLIP2',
  'Tokenizer laden fehlgeschlagen': 'Error al cargar el tokenizador',
  'Tokenisierung fehlgeschlagen': 'Error de tokenización',
};

export const es: MessageTables = { exact, prefixes };
