import type { MessageTables } from './en';

const exact: MessageTables['exact'] = {
  // AI models, analysis and model import
  'ONNX Environment nicht verfügbar': 'Ambiente ONNX non disponibile',
  'Quellordner existiert nicht.': 'La cartella di origine non esiste.',
  'Keine Verbindung: Der Server wurde nicht gefunden.': 'Nessuna connessione: server non trovato.',
  'Der Server lehnt die Verbindung ab.': 'Il server rifiuta la connessione.',
  'Der Server antwortet nicht.': 'Il server non risponde.',
  'Das Zertifikat des Servers ist ungültig.': 'Il certificato del server non è valido.',
  'Die Verbindung ist abgebrochen.': 'La connessione si è interrotta.',
  'Download läuft bereits.': 'Il download è già in corso.',
  'Eine KI-Analyse läuft bereits.': "Un'analisi IA è già in corso.",
  'Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace, 39 MB) ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.':
    'Il modello di riconoscimento facciale (OpenCV YuNet + SFace, 39 MB) non è ancora installato. Prima scaricalo o importalo in locale.',
  'Das semantische Such-Modell (SigLIP 2, 393 MB) ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.':
    'Il modello di ricerca semantica (SigLIP 2, 393 MB) non è ancora installato. Prima scaricalo o importalo in locale.',
  'Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace) ist noch nicht installiert.':
    'Il modello di riconoscimento facciale (OpenCV YuNet + SFace) non è ancora installato.',
  'Gesichtserkennungs-Modell (yunet_det.onnx) nicht gefunden.':
    'Modello di riconoscimento facciale (yunet_det.onnx) non trovato.',
  'Gesichtserkennungs-Modell (sface_rec.onnx) nicht gefunden.':
    'Modello di riconoscimento facciale (sface_rec.onnx) non trovato.',
  'Semantisches Such-Modell (SigLIP 2) ist noch nicht installiert. Bitte unter Einstellungen → Lokale KI laden.':
    'Il modello di ricerca semantica (SigLIP 2) non è ancora installato. Scaricalo in Opzioni → IA locale.',
  'Tokenizer-Datei nicht gefunden.': 'File del tokenizer non trovato.',
  'Text-Encoder-Modell nicht gefunden.': 'Modello di codifica del testo non trovato.',
  'Gesicht zu klein für zuverlässige Erkennung': 'Volto troppo piccolo per un riconoscimento affidabile',
  'Gesicht nicht gefunden': 'Volto non trovato',
  'Das Foto konnte nicht gelesen werden.': 'Impossibile leggere la foto.',
  'Semantisches Bildmodell nicht gefunden.': 'Modello semantico per le immagini non trovato.',

  // Catalog, previews and the photo editor
  'Datei nicht im Katalog gefunden': 'File non trovato nel catalogo',
  'Datei nicht im Katalog gefunden.': 'File non trovato nel catalogo.',
  'Laufwerk ist offline und keine Vorschau im Cache.': "L'unità è offline e non c'è un'anteprima nella cache.",
  'Nicht unterstütztes Medienformat': 'Formato multimediale non supportato',
  'Ungültiger Bildausschnitt.': 'Area di ritaglio non valida.',
  'Bildausschnitte werden nur für Fotos unterstützt.': 'È possibile ritagliare solo le foto.',
  'Videos werden für den Bildausschnitt nicht unterstützt.': 'I video non possono essere ritagliati.',
  'Das Laufwerk dieser Datei ist aktuell offline.': "L'unità di questo file è al momento offline.",
  'Originaldatei wurde auf der Festplatte nicht gefunden.': 'Il file originale non è stato trovato sul disco.',
  'Nicht unterstütztes Bildformat.': 'Formato immagine non supportato.',
  "Dieser Ordner ist schreibgeschützt. Bitte nutze 'Speichern unter…'.":
    "Questa cartella è di sola lettura. Usa 'Salva con nome…'.",
  'Zielordner nicht ermittelbar.': 'Impossibile determinare la cartella di destinazione.',
  'Konnte keinen freien Dateinamen finden.': 'Impossibile trovare un nome di file libero.',
  'Der Papierkorb konnte sich den Ort der Datei nicht merken (Datenträger voll?).':
    'Il cestino non ha potuto registrare la posizione del file (volume pieno?).',
  'Kein Zielpfad angegeben.': 'Nessun percorso di destinazione indicato.',
  'Das Originalfoto darf nicht überschrieben werden. Bitte einen anderen Dateinamen wählen.':
    'La foto originale non può essere sovrascritta. Scegli un altro nome di file.',
  'Ungültiger Dateiname.': 'Nome di file non valido.',

  // Files, root folders and mirrors
  'Dateien ohne Dateiendung können hier nicht direkt geöffnet werden.':
    'I file senza estensione non possono essere aperti direttamente qui.',
  'Netzwerk-/UNC-Pfade können aus Sicherheitsgründen nicht direkt geöffnet werden.':
    'Per motivi di sicurezza, i percorsi di rete/UNC non possono essere aperti direttamente.',
  'Ungültiger Zielpfad (Pfad-Traversal nicht erlaubt).':
    'Percorso di destinazione non valido (non può uscire dalla cartella).',
  'Datei nicht gefunden': 'File non trovato',
  'Root-Ordner nicht gefunden': 'Cartella radice non trovata',
  'Root nicht gefunden': 'Cartella radice non trovata',
  'Datei ist nicht erreichbar (Laufwerk offline).': 'File irraggiungibile (unità offline).',
  'Elternordner nicht ermittelbar': 'Impossibile determinare la cartella superiore',
  'Ziel-Ordner nicht gefunden': 'Cartella di destinazione non trovata',
  'Ziel-Laufwerk ist offline.': "L'unità di destinazione è offline.",
  'Asset nicht gefunden': 'Elemento non trovato',
  'Ein Scan läuft bereits – bitte kurz warten.': 'Una scansione è già in corso — attendi un momento.',
  'Lizenzordner nicht gefunden.': 'Cartella delle licenze non trovata.',
  'Root-Ordner nach Einfügen nicht gefunden': "Cartella radice non trovata dopo l'aggiunta",
  'Verknüpfter Ordner nicht gefunden.': 'Cartella collegata non trovata.',
  'Dieses Laufwerk / Verzeichnis ist bereits als Spiegel für diesen Ordner eingetragen.':
    'Questa unità / directory è già registrata come mirror di questa cartella.',
  'Spiegel-Eintrag nicht gefunden.': 'Voce del mirror non trovata.',
  'Das letzte verbleibende Laufwerk kann nicht entfernt werden. Entferne stattdessen den gesamten Ordner.':
    "L'ultima unità rimasta non può essere rimossa. Rimuovi invece l'intera cartella.",
  'Aktion blockiert: Dieser verknüpfte Ordner befindet sich im strikten Read-Only-Modus.':
    'Azione bloccata: questa cartella collegata è in modalità rigorosa di sola lettura.',
  'Aktion blockiert: Die Datei ist eine Verknüpfung oder liegt nicht mehr in ihrem verknüpften Ordner.':
    'Azione bloccata: il file è un collegamento o non si trova più nella sua cartella collegata.',
  'Aktion blockiert: Die Datei wurde seit dem letzten Scan verändert oder ersetzt.':
    "Azione bloccata: il file è stato modificato o sostituito dall'ultima scansione.",

  // Folder, album and tag names
  'Ordnername darf nicht leer sein.': 'Il nome della cartella non può essere vuoto.',
  'Ein Ordner kann nicht sein eigener Unterordner sein.': 'Una cartella non può essere sottocartella di sé stessa.',
  'Zyklische Ordnerstruktur nicht erlaubt.': 'Una struttura di cartelle circolare non è consentita.',
  'Albumname darf nicht leer sein.': "Il nome dell'album non può essere vuoto.",
  'Alben können nur in einer Album-Mappe abgelegt werden.':
    'Gli album possono essere inseriti solo in una cartella di album.',
  'Album nach Erstellen nicht gefunden': 'Album non trovato dopo la creazione',
  'Eine Mappe kann nicht ihr eigenes Unterelement sein.': 'Una cartella di album non può essere inserita in sé stessa.',
  'Zyklische Mappen-Hierarchie nicht erlaubt.': 'Una gerarchia circolare di cartelle di album non è consentita.',
  'Album nicht gefunden': 'Album non trovato',
  'Tag-Name darf nicht leer sein.': 'Il nome del tag non può essere vuoto.',
  'Tag nicht gefunden': 'Tag non trovato',
  'Ordner nicht gefunden': 'Cartella non trovata',
  'Bitte einen Namen eingeben.': 'Inserisci un nome.',

  // Export and mail
  'Speichern im Anwendungsdaten-Ordner ist nicht erlaubt.':
    "Non è consentito salvare nella cartella dei dati dell'applicazione.",
  'Ein Export läuft bereits.': "Un'esportazione è già in corso.",
  'Bitte wähle einen Zielpfad aus.': 'Scegli un percorso di destinazione.',
  'Keine online verfügbaren Dateien zum Exportieren gefunden.': 'Nessun file online da esportare.',
  'Export fehlgeschlagen.': 'Esportazione non riuscita.',
  'Keine Datei konnte exportiert werden.': 'Non è stato possibile esportare alcun file.',
  'Keine Anhang-Datei gefunden.': 'Nessun file da allegare trovato.',
  'Kein kompatibles Standard-E-Mail-Programm gefunden. Die Datei wurde im Zielordner gespeichert.':
    'Nessuna app di posta predefinita compatibile trovata. Il file è stato salvato nella cartella di destinazione.',
  'MAPI32.dll nicht verfügbar': 'MAPI32.dll non disponibile',
  'MAPISendMailW nicht verfügbar': 'MAPISendMailW non disponibile',
  'Anhang ist größer als 50 MB für .eml-Entwurf.': "L'allegato supera i 50 MB consentiti per una bozza .eml.",
  'Bitte wähle eine Ziel-ZIP-Datei oder einen Zielordner aus.': 'Scegli un file ZIP o una cartella di destinazione.',
  'Keine Dateien konnten in das ZIP-Archiv exportiert werden.':
    "Non è stato possibile esportare alcun file nell'archivio ZIP.",

  // Images and video frames
  'FFmpeg WebP fehlgeschlagen': 'Elaborazione WebP con FFmpeg non riuscita',
  'Bildformat konnte nicht dekodiert werden.': "Impossibile decodificare il formato dell'immagine.",
  'Quellbild hat ungültige Abmessungen.': "L'immagine di origine ha dimensioni non valide.",
  'FFmpeg Video-Thumbnail fehlgeschlagen': 'Miniatura del video con FFmpeg non riuscita',

  // Slideshow export
  'Ein Diashow-Export läuft bereits.': "L'esportazione di una presentazione è già in corso.",
  'Der Datenträger ist voll.': 'Il disco è pieno.',
  'Keine Medien für den Diashow-Export ausgewählt.': 'Nessun elemento selezionato per esportare la presentazione.',
  'Keine online verfügbaren Fotos/Videos für den Diashow-Export gefunden.':
    'Nessuna foto o video online per esportare la presentazione.',
  'FFmpeg stdin nicht verfügbar': 'stdin di FFmpeg non disponibile',
  'Kein Foto geladen.': 'Nessuna foto caricata.',
  'FFmpeg-Pipe Thread abgestürzt': 'Il thread della pipe di FFmpeg si è arrestato',

  // Video and conversion
  'Konvertierte Datei ist leer oder beschädigt.': 'Il file convertito è vuoto o danneggiato.',
  'Video nicht im Katalog gefunden': 'Video non trovato nel catalogo',
  'Keine Videos zum Konvertieren ausgewählt.': 'Nessun video selezionato per la conversione.',
  'Keine gültigen Videos in der Auswahl.': 'Nessun video valido nella selezione.',
  'Video nicht gefunden': 'Video non trovato',
  'Quelldatei nicht erreichbar.': 'Il file di origine è irraggiungibile.',
  'FFmpeg-Konvertierung fehlgeschlagen (ggf. Codec inkompetibel für Remux — bitte H.264 Preset wählen).':
    'Conversione FFmpeg non riuscita (il codec potrebbe essere incompatibile con il remux — scegli il preset H.264).',
};

const prefixes: MessageTables['prefixes'] = {
  'Task-Fehler': 'Errore attività',
  'Verzeichnis existiert nicht': 'La directory non esiste',
  'Zielordner existiert nicht': 'La cartella di destinazione non esiste',
  'Datei nicht gefunden': 'File non trovato',
  'Pfad nicht gefunden': 'Percorso non trovato',
  'Gespeicherte Datei nicht lesbar': 'Il file salvato è illeggibile',
  'Umbenennen fehlgeschlagen': 'Rinomina non riuscita',
  'Zielverzeichnis erstellen fehlgeschlagen': 'Creazione della directory di destinazione non riuscita',
  'Kopieren beim Verschieben fehlgeschlagen': 'Copia non riuscita durante lo spostamento',
  'Kopieren fehlgeschlagen': 'Copia non riuscita',
  'Gesichter-Scan Fehler': 'Errore di scansione dei volti',
  'Endgültiges Löschen fehlgeschlagen': 'Eliminazione definitiva non riuscita',
  'Verschieben in den Papierkorb fehlgeschlagen': 'Spostamento nel cestino non riuscito',
  'Original in Papierkorb verschieben fehlgeschlagen': "Spostamento dell'originale nel cestino non riuscito",
  'Vollbild fehlgeschlagen': 'Passaggio a schermo intero non riuscito',
  'Cache-Statistik Fehler': 'Errore nelle statistiche della cache',
  'Cache-Bereinigung Fehler': 'Errore di pulizia della cache',
  'Datenordner konnte nicht geöffnet werden': 'Impossibile aprire la cartella dei dati',
  'Lizenzordner konnte nicht geöffnet werden': 'Impossibile aprire la cartella delle licenze',
  'Datei konnte nicht extern geöffnet werden': "Impossibile aprire il file con un'altra app",
  'Dateimanager konnte nicht geöffnet werden': 'Impossibile aprire il gestore file',
  'Spiegel-Laufwerk aktivieren fehlgeschlagen': "Attivazione dell'unità mirror non riuscita",
  'Ordner verknüpfen fehlgeschlagen': 'Collegamento della cartella non riuscito',
  'Spiegel-Laufwerk speichern fehlgeschlagen': "Salvataggio dell'unità mirror non riuscito",
  'Pfad-Update in DB fehlgeschlagen': 'Aggiornamento del percorso nel database non riuscito',
  'Pfad konnte nicht aufgelöst werden': 'Impossibile risolvere il percorso',
  'Quelldatei konnte nach dem Kopieren nicht entfernt werden': 'Impossibile rimuovere il file di origine dopo la copia',
  'Zielordner Fehler': 'Errore della cartella di destinazione',
  'ZIP-Export fehlgeschlagen': 'Esportazione ZIP non riuscita',
  'Temporärer E-Mail-Ordner Fehler': "Errore della cartella temporanea per l'e-mail",
  'Anhang-Datei nicht gefunden': 'Allegato non trovato',
  'Temporärer Ordner fehlgeschlagen': 'Creazione di una cartella temporanea non riuscita',
  'ZIP-Datei konnte nicht erstellt werden': 'Impossibile creare il file ZIP',
  'ZIP-Archiv konnte nicht abgeschlossen werden': "Impossibile completare l'archivio ZIP",
  'ZIP-Archiv Schreibfehler': "Errore di scrittura dell'archivio ZIP",
  'ZIP-Datei konnte nicht gespeichert werden': 'Impossibile salvare il file ZIP',
  'ZIP-Eintrag Fehler': 'Errore in una voce dello ZIP',
  'Datei öffnen fehlgeschlagen': 'Apertura del file non riuscita',
  'Datei erstellen fehlgeschlagen': 'Creazione del file non riuscita',
  'Zieldatei erstellen Fehler': 'Errore nella creazione del file di destinazione',
  'Datei nicht lesbar': 'File illeggibile',
  'Metadaten nicht lesbar': 'Metadati illeggibili',
  'Bild öffnen fehlgeschlagen': "Apertura dell'immagine non riuscita",
  'Bildformat unbekannt': 'Formato immagine sconosciuto',
  'Bild-Decode Fehler': "Errore di decodifica dell'immagine",
  'Dekodiertes Bild nicht lesbar': "L'immagine decodificata è illeggibile",
  'PNG-Speichern fehlgeschlagen': 'Salvataggio del PNG non riuscito',
  'JPEG-Speichern fehlgeschlagen': 'Salvataggio del JPEG non riuscito',
  'Speichern fehlgeschlagen': 'Salvataggio non riuscito',
  'FFmpeg Dekodierung fehlgeschlagen': 'Decodifica FFmpeg non riuscita',
  'FFmpeg Bild-Fallback fehlgeschlagen': "Lettura alternativa dell'immagine con FFmpeg non riuscita",
  'FFmpeg starten fehlgeschlagen': 'Avvio di FFmpeg non riuscito',
  'Konvertierte Datei speichern fehlgeschlagen': 'Salvataggio del file convertito non riuscito',
  'Konvertierte Datei katalogisieren fehlgeschlagen': 'Aggiunta del file convertito al catalogo non riuscita',
  'FFmpeg-Konverter Fehler': 'Errore del convertitore FFmpeg',
  'Die Datei konnte nicht als Video gelesen werden': 'Impossibile leggere il file come video',
  'Bild konnte nicht geladen werden': "Impossibile caricare l'immagine",
  'Foto-Folie rendern': 'Rendering della diapositiva foto',
  'Video-Folie rendern': 'Rendering della diapositiva video',
  'Nicht lesbar und in der Diashow ausgelassen': 'Illeggibile e omesso dalla presentazione',
  'Ungültiger Netzwerkpfad': 'Percorso di rete non valido',
  'Ungültiger Windows-Pfad': 'Percorso Windows non valido',
  'XMP-Sidecar schreiben fehlgeschlagen': 'Scrittura del sidecar XMP non riuscita',
  'Lesefehler beim Download': 'Errore di lettura durante il download',
  'Schreibfehler beim Download': 'Errore di scrittura durante il download',
  'HTTP-Client Fehler': 'Errore del client HTTP',
  'ONNX Environment Init Fehler': "Errore di inizializzazione dell'ambiente ONNX",
  'ONNX Builder Fehler': 'Errore del builder ONNX',
  'ONNX Threads Fehler': 'Errore dei thread ONNX',
  'YuNet Inferenz Fehler': 'Errore di inferenza YuNet',
  'SFace Inferenz Fehler': 'Errore di inferenza SFace',
  'SigLIP2 Vision Fehler': 'Errore del modello di immagini SigLIP2',
  'SigLIP2 Text Fehler': 'Errore del modello di testo SigLIP2',
  'Tokenizer laden fehlgeschlagen': 'Caricamento del tokenizer non riuscito',
  'Tokenisierung fehlgeschlagen': 'Tokenizzazione non riuscita',
};

export const it: MessageTables = { exact, prefixes };
