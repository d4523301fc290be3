import type { MessageTables } from './en';

const exact: MessageTables['exact'] = {
  // AI models, analysis and model import
  'ONNX Environment nicht verfügbar': 'ONNX-omgeving niet beschikbaar',
  'Quellordner existiert nicht.': 'De bronmap bestaat niet.',
  'Keine Verbindung: Der Server wurde nicht gefunden.': 'Geen verbinding: de server is niet gevonden.',
  'Der Server lehnt die Verbindung ab.': 'De server weigert de verbinding.',
  'Der Server antwortet nicht.': 'De server antwoordt niet.',
  'Das Zertifikat des Servers ist ungültig.': 'Het certificaat van de server is ongeldig.',
  'Die Verbindung ist abgebrochen.': 'De verbinding is verbroken.',
  'Download läuft bereits.': 'De download loopt al.',
  'Eine KI-Analyse läuft bereits.': 'Er loopt al een AI-analyse.',
  'Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace, 39 MB) ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.':
    'Het model voor gezichtsherkenning (OpenCV YuNet + SFace, 39 MB) is nog niet geïnstalleerd. Download het eerst of importeer het lokaal.',
  'Das semantische Such-Modell (SigLIP 2, 393 MB) ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.':
    'Het model voor semantisch zoeken (SigLIP 2, 393 MB) is nog niet geïnstalleerd. Download het eerst of importeer het lokaal.',
  'Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace) ist noch nicht installiert.':
    'Het model voor gezichtsherkenning (OpenCV YuNet + SFace) is nog niet geïnstalleerd.',
  'Gesichtserkennungs-Modell (yunet_det.onnx) nicht gefunden.':
    'Model voor gezichtsherkenning (yunet_det.onnx) niet gevonden.',
  'Gesichtserkennungs-Modell (sface_rec.onnx) nicht gefunden.':
    'Model voor gezichtsherkenning (sface_rec.onnx) niet gevonden.',
  'Semantisches Such-Modell (SigLIP 2) ist noch nicht installiert. Bitte unter Einstellungen → Lokale KI laden.':
    'Het model voor semantisch zoeken (SigLIP 2) is nog niet geïnstalleerd. Download het via Opties → Lokale AI.',
  'Tokenizer-Datei nicht gefunden.': 'Tokenizerbestand niet gevonden.',
  'Text-Encoder-Modell nicht gefunden.': 'Tekstencodermodel niet gevonden.',
  'Gesicht zu klein für zuverlässige Erkennung': 'Gezicht te klein voor betrouwbare herkenning',
  'Gesicht nicht gefunden': 'Gezicht niet gevonden',
  'Das Foto konnte nicht gelesen werden.': 'De foto kon niet worden gelezen.',
  'Semantisches Bildmodell nicht gefunden.': 'Semantisch beeldmodel niet gevonden.',

  // Catalog, previews and the photo editor
  'Datei nicht im Katalog gefunden': 'Bestand niet gevonden in de catalogus',
  'Datei nicht im Katalog gefunden.': 'Bestand niet gevonden in de catalogus.',
  'Laufwerk ist offline und keine Vorschau im Cache.': 'De schijf is offline en er staat geen voorbeeld in de cache.',
  'Nicht unterstütztes Medienformat': 'Niet-ondersteund mediaformaat',
  'Ungültiger Bildausschnitt.': 'Ongeldige uitsnede.',
  'Bildausschnitte werden nur für Fotos unterstützt.': "Alleen foto's kunnen worden bijgesneden.",
  'Videos werden für den Bildausschnitt nicht unterstützt.': "Video's kunnen niet worden bijgesneden.",
  'Das Laufwerk dieser Datei ist aktuell offline.': 'De schijf van dit bestand is momenteel offline.',
  'Originaldatei wurde auf der Festplatte nicht gefunden.': 'Het originele bestand is niet gevonden op de schijf.',
  'Nicht unterstütztes Bildformat.': 'Niet-ondersteund afbeeldingsformaat.',
  "Dieser Ordner ist schreibgeschützt. Bitte nutze 'Speichern unter…'.":
    "Deze map is alleen-lezen. Gebruik 'Opslaan als…'.",
  'Zielordner nicht ermittelbar.': 'Kan de doelmap niet bepalen.',
  'Konnte keinen freien Dateinamen finden.': 'Kan geen vrije bestandsnaam vinden.',
  'Der Papierkorb konnte sich den Ort der Datei nicht merken (Datenträger voll?).':
    'De prullenbak kon niet onthouden waar het bestand vandaan kwam (volume vol?).',
  'Kein Zielpfad angegeben.': 'Geen doelpad opgegeven.',
  'Das Originalfoto darf nicht überschrieben werden. Bitte einen anderen Dateinamen wählen.':
    'De originele foto mag niet worden overschreven. Kies een andere bestandsnaam.',
  'Ungültiger Dateiname.': 'Ongeldige bestandsnaam.',

  // Files, root folders and mirrors
  'Dateien ohne Dateiendung können hier nicht direkt geöffnet werden.':
    'Bestanden zonder extensie kunnen hier niet direct worden geopend.',
  'Netzwerk-/UNC-Pfade können aus Sicherheitsgründen nicht direkt geöffnet werden.':
    'Om veiligheidsredenen kunnen netwerk-/UNC-paden niet direct worden geopend.',
  'Ungültiger Zielpfad (Pfad-Traversal nicht erlaubt).': 'Ongeldig doelpad (het pad mag de map niet verlaten).',
  'Datei nicht gefunden': 'Bestand niet gevonden',
  'Root-Ordner nicht gefunden': 'Hoofdmap niet gevonden',
  'Root nicht gefunden': 'Hoofdmap niet gevonden',
  'Datei ist nicht erreichbar (Laufwerk offline).': 'Bestand is niet bereikbaar (schijf offline).',
  'Elternordner nicht ermittelbar': 'Kan de bovenliggende map niet bepalen',
  'Ziel-Ordner nicht gefunden': 'Doelmap niet gevonden',
  'Ziel-Laufwerk ist offline.': 'De doelschijf is offline.',
  'Asset nicht gefunden': 'Item niet gevonden',
  'Ein Scan läuft bereits – bitte kurz warten.': 'Er loopt al een scan — even geduld.',
  'Lizenzordner nicht gefunden.': 'Licentiemap niet gevonden.',
  'Root-Ordner nach Einfügen nicht gefunden': 'Hoofdmap niet gevonden na het toevoegen',
  'Verknüpfter Ordner nicht gefunden.': 'Gekoppelde map niet gevonden.',
  'Dieses Laufwerk / Verzeichnis ist bereits als Spiegel für diesen Ordner eingetragen.':
    'Deze schijf / map is al geregistreerd als spiegel van deze map.',
  'Spiegel-Eintrag nicht gefunden.': 'Spiegelvermelding niet gevonden.',
  'Das letzte verbleibende Laufwerk kann nicht entfernt werden. Entferne stattdessen den gesamten Ordner.':
    'De laatste schijf kan niet worden verwijderd. Verwijder in plaats daarvan de hele map.',
  'Aktion blockiert: Dieser verknüpfte Ordner befindet sich im strikten Read-Only-Modus.':
    'Actie geblokkeerd: deze gekoppelde map staat in de strikte alleen-lezenmodus.',
  'Aktion blockiert: Die Datei ist eine Verknüpfung oder liegt nicht mehr in ihrem verknüpften Ordner.':
    'Actie geblokkeerd: het bestand is een koppeling of staat niet meer in zijn gekoppelde map.',
  'Aktion blockiert: Die Datei wurde seit dem letzten Scan verändert oder ersetzt.':
    'Actie geblokkeerd: het bestand is sinds de laatste scan gewijzigd of vervangen.',

  // Folder, album and tag names
  'Ordnername darf nicht leer sein.': 'De mapnaam mag niet leeg zijn.',
  'Ein Ordner kann nicht sein eigener Unterordner sein.': 'Een map kan geen submap van zichzelf zijn.',
  'Zyklische Ordnerstruktur nicht erlaubt.': 'Een circulaire mappenstructuur is niet toegestaan.',
  'Albumname darf nicht leer sein.': 'De albumnaam mag niet leeg zijn.',
  'Alben können nur in einer Album-Mappe abgelegt werden.': 'Albums kunnen alleen in een albummap worden geplaatst.',
  'Album nach Erstellen nicht gefunden': 'Album niet gevonden na het maken',
  'Eine Mappe kann nicht ihr eigenes Unterelement sein.': 'Een albummap kan niet in zichzelf worden geplaatst.',
  'Zyklische Mappen-Hierarchie nicht erlaubt.': 'Een circulaire hiërarchie van albummappen is niet toegestaan.',
  'Album nicht gefunden': 'Album niet gevonden',
  'Tag-Name darf nicht leer sein.': 'Het trefwoord mag niet leeg zijn.',
  'Tag nicht gefunden': 'Trefwoord niet gevonden',
  'Ordner nicht gefunden': 'Map niet gevonden',
  'Bitte einen Namen eingeben.': 'Voer een naam in.',

  // Export and mail
  'Speichern im Anwendungsdaten-Ordner ist nicht erlaubt.': 'Opslaan in de map met app-gegevens is niet toegestaan.',
  'Ein Export läuft bereits.': 'Er loopt al een export.',
  'Bitte wähle einen Zielpfad aus.': 'Kies een doelpad.',
  'Keine online verfügbaren Dateien zum Exportieren gefunden.': 'Geen online bestanden gevonden om te exporteren.',
  'Export fehlgeschlagen.': 'Exporteren mislukt.',
  'Keine Datei konnte exportiert werden.': 'Geen enkel bestand kon worden geëxporteerd.',
  'Keine Anhang-Datei gefunden.': 'Geen bijlage gevonden.',
  'Kein kompatibles Standard-E-Mail-Programm gefunden. Die Datei wurde im Zielordner gespeichert.':
    'Geen compatibele standaard e-mailapp gevonden. Het bestand is opgeslagen in de doelmap.',
  'MAPI32.dll nicht verfügbar': 'MAPI32.dll niet beschikbaar',
  'MAPISendMailW nicht verfügbar': 'MAPISendMailW niet beschikbaar',
  'Anhang ist größer als 50 MB für .eml-Entwurf.':
    'De bijlage is groter dan de 50 MB die voor een .eml-concept is toegestaan.',
  'Bitte wähle eine Ziel-ZIP-Datei oder einen Zielordner aus.': 'Kies een ZIP-bestand of een map als doel.',
  'Keine Dateien konnten in das ZIP-Archiv exportiert werden.':
    'Er konden geen bestanden naar het ZIP-archief worden geëxporteerd.',

  // Images and video frames
  'FFmpeg WebP fehlgeschlagen': 'WebP met FFmpeg mislukt',
  'Bildformat konnte nicht dekodiert werden.': 'Het afbeeldingsformaat kon niet worden gedecodeerd.',
  'Quellbild hat ungültige Abmessungen.': 'De bronafbeelding heeft ongeldige afmetingen.',
  'FFmpeg Video-Thumbnail fehlgeschlagen': 'Videominiatuur met FFmpeg mislukt',

  // Slideshow export
  'Ein Diashow-Export läuft bereits.': 'Er wordt al een diavoorstelling geëxporteerd.',
  'Der Datenträger ist voll.': 'De schijf is vol.',
  'Keine Medien für den Diashow-Export ausgewählt.':
    'Geen media geselecteerd voor het exporteren van de diavoorstelling.',
  'Keine online verfügbaren Fotos/Videos für den Diashow-Export gefunden.':
    "Geen online foto's of video's gevonden voor het exporteren van de diavoorstelling.",
  'FFmpeg stdin nicht verfügbar': 'FFmpeg-stdin niet beschikbaar',
  'Kein Foto geladen.': 'Geen foto geladen.',
  'FFmpeg-Pipe Thread abgestürzt': 'De thread van de FFmpeg-pipe is gecrasht',

  // Video and conversion
  'Konvertierte Datei ist leer oder beschädigt.': 'Het geconverteerde bestand is leeg of beschadigd.',
  'Video nicht im Katalog gefunden': 'Video niet gevonden in de catalogus',
  'Keine Videos zum Konvertieren ausgewählt.': "Geen video's geselecteerd om te converteren.",
  'Keine gültigen Videos in der Auswahl.': "Geen geldige video's in de selectie.",
  'Video nicht gefunden': 'Video niet gevonden',
  'Quelldatei nicht erreichbar.': 'Het bronbestand is niet bereikbaar.',
  'FFmpeg-Konvertierung fehlgeschlagen (ggf. Codec inkompetibel für Remux — bitte H.264 Preset wählen).':
    'FFmpeg-conversie mislukt (de codec is mogelijk niet geschikt voor remux — kies de voorinstelling H.264).',
};

const prefixes: MessageTables['prefixes'] = {
  'Task-Fehler': 'Taakfout',
  'Verzeichnis existiert nicht': 'Map bestaat niet',
  'Zielordner existiert nicht': 'Doelmap bestaat niet',
  'Datei nicht gefunden': 'Bestand niet gevonden',
  'Pfad nicht gefunden': 'Pad niet gevonden',
  'Gespeicherte Datei nicht lesbar': 'Opgeslagen bestand is onleesbaar',
  'Umbenennen fehlgeschlagen': 'Hernoemen mislukt',
  'Zielverzeichnis erstellen fehlgeschlagen': 'Doelmap maken mislukt',
  'Kopieren beim Verschieben fehlgeschlagen': 'Kopiëren mislukt tijdens het verplaatsen',
  'Kopieren fehlgeschlagen': 'Kopiëren mislukt',
  'Gesichter-Scan Fehler': 'Fout bij het scannen van gezichten',
  'Endgültiges Löschen fehlgeschlagen': 'Definitief verwijderen mislukt',
  'Verschieben in den Papierkorb fehlgeschlagen': 'Verplaatsen naar de prullenbak mislukt',
  'Original in Papierkorb verschieben fehlgeschlagen': 'Origineel naar de prullenbak verplaatsen mislukt',
  'Vollbild fehlgeschlagen': 'Volledig scherm mislukt',
  'Cache-Statistik Fehler': 'Fout in de cachestatistieken',
  'Cache-Bereinigung Fehler': 'Fout bij het opschonen van de cache',
  'Datenordner konnte nicht geöffnet werden': 'Kan de gegevensmap niet openen',
  'Lizenzordner konnte nicht geöffnet werden': 'Kan de licentiemap niet openen',
  'Datei konnte nicht extern geöffnet werden': 'Kan het bestand niet extern openen',
  'Dateimanager konnte nicht geöffnet werden': 'Kan bestandsbeheer niet openen',
  'Spiegel-Laufwerk aktivieren fehlgeschlagen': 'Spiegelschijf activeren mislukt',
  'Ordner verknüpfen fehlgeschlagen': 'Map koppelen mislukt',
  'Spiegel-Laufwerk speichern fehlgeschlagen': 'Spiegelschijf opslaan mislukt',
  'Pfad-Update in DB fehlgeschlagen': 'Pad bijwerken in de database mislukt',
  'Pfad konnte nicht aufgelöst werden': 'Kan het pad niet herleiden',
  'Quelldatei konnte nach dem Kopieren nicht entfernt werden': 'Kan het bronbestand na het kopiëren niet verwijderen',
  'Zielordner Fehler': 'Fout in de doelmap',
  'ZIP-Export fehlgeschlagen': 'ZIP-export mislukt',
  'Temporärer E-Mail-Ordner Fehler': 'Fout in de tijdelijke e-mailmap',
  'Anhang-Datei nicht gefunden': 'Bijlage niet gevonden',
  'Temporärer Ordner fehlgeschlagen': 'Tijdelijke map maken mislukt',
  'ZIP-Datei konnte nicht erstellt werden': 'Kan het ZIP-bestand niet maken',
  'ZIP-Archiv konnte nicht abgeschlossen werden': 'Kan het ZIP-archief niet voltooien',
  'ZIP-Archiv Schreibfehler': 'Schrijffout in het ZIP-archief',
  'ZIP-Datei konnte nicht gespeichert werden': 'Kan het ZIP-bestand niet opslaan',
  'ZIP-Eintrag Fehler': 'Fout in een ZIP-item',
  'Datei öffnen fehlgeschlagen': 'Bestand openen mislukt',
  'Datei erstellen fehlgeschlagen': 'Bestand maken mislukt',
  'Zieldatei erstellen Fehler': 'Fout bij het maken van het doelbestand',
  'Datei nicht lesbar': 'Bestand is onleesbaar',
  'Metadaten nicht lesbar': 'Metadata zijn onleesbaar',
  'Bild öffnen fehlgeschlagen': 'Afbeelding openen mislukt',
  'Bildformat unbekannt': 'Onbekend afbeeldingsformaat',
  'Bild-Decode Fehler': 'Fout bij het decoderen van de afbeelding',
  'Dekodiertes Bild nicht lesbar': 'Gedecodeerde afbeelding is onleesbaar',
  'PNG-Speichern fehlgeschlagen': 'PNG opslaan mislukt',
  'JPEG-Speichern fehlgeschlagen': 'JPEG opslaan mislukt',
  'Speichern fehlgeschlagen': 'Opslaan mislukt',
  'FFmpeg Dekodierung fehlgeschlagen': 'Decoderen met FFmpeg mislukt',
  'FFmpeg Bild-Fallback fehlgeschlagen': 'Terugvallen op FFmpeg voor de afbeelding mislukt',
  'FFmpeg starten fehlgeschlagen': 'FFmpeg starten mislukt',
  'Konvertierte Datei speichern fehlgeschlagen': 'Geconverteerd bestand opslaan mislukt',
  'Konvertierte Datei katalogisieren fehlgeschlagen': 'Geconverteerd bestand aan de catalogus toevoegen mislukt',
  'FFmpeg-Konverter Fehler': 'Fout in de FFmpeg-converter',
  'Die Datei konnte nicht als Video gelesen werden': 'Het bestand kon niet als video worden gelezen',
  'Bild konnte nicht geladen werden': 'Kan de afbeelding niet laden',
  'Foto-Folie rendern': 'Fotodia renderen',
  'Video-Folie rendern': 'Videodia renderen',
  'Nicht lesbar und in der Diashow ausgelassen': 'Onleesbaar en weggelaten uit de diavoorstelling',
  'Ungültiger Netzwerkpfad': 'Ongeldig netwerkpad',
  'Ungültiger Windows-Pfad': 'Ongeldig Windows-pad',
  'XMP-Sidecar schreiben fehlgeschlagen': 'XMP-sidecar schrijven mislukt',
  'Lesefehler beim Download': 'Leesfout tijdens het downloaden',
  'Schreibfehler beim Download': 'Schrijffout tijdens het downloaden',
  'HTTP-Client Fehler': 'Fout in de HTTP-client',
  'ONNX Environment Init Fehler': 'Fout bij het initialiseren van de ONNX-omgeving',
  'ONNX Builder Fehler': 'Fout in de ONNX-builder',
  'ONNX Threads Fehler': 'Fout in de ONNX-threads',
  'YuNet Inferenz Fehler': 'YuNet-inferentiefout',
  'SFace Inferenz Fehler': 'SFace-inferentiefout',
  'SigLIP2 Vision Fehler': 'Fout in het SigLIP2-beeldmodel',
  'SigLIP2 Text Fehler': 'Fout in het SigLIP2-tekstmodel',
  'Tokenizer laden fehlgeschlagen': 'Tokenizer laden mislukt',
  'Tokenisierung fehlgeschlagen': 'Tokeniseren mislukt',
};

export const nl: MessageTables = { exact, prefixes };
