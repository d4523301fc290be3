import type { MessageTables } from './en';

const exact: MessageTables['exact'] = {
  // AI models, analysis and model import
  'ONNX Environment nicht verfügbar': 'Environnement ONNX indisponible',
  'Quellordner existiert nicht.': "Le dossier source n'existe pas.",
  'Keine Verbindung: Der Server wurde nicht gefunden.': 'Pas de connexion : le serveur est introuvable.',
  'Der Server lehnt die Verbindung ab.': 'Le serveur refuse la connexion.',
  'Der Server antwortet nicht.': 'Le serveur ne répond pas.',
  'Das Zertifikat des Servers ist ungültig.': "Le certificat du serveur n'est pas valide.",
  'Die Verbindung ist abgebrochen.': 'La connexion a été interrompue.',
  'Download läuft bereits.': 'Le téléchargement est déjà en cours.',
  'Eine KI-Analyse läuft bereits.': 'Une analyse IA est déjà en cours.',
  'Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace, 39 MB) ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.':
    "Le modèle de reconnaissance faciale (OpenCV YuNet + SFace, 39 MB) n'est pas encore installé. Veuillez d'abord le télécharger ou l'importer localement.",
  'Das semantische Such-Modell (SigLIP 2, 393 MB) ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.':
    "Le modèle de recherche sémantique (SigLIP 2, 393 MB) n'est pas encore installé. Veuillez d'abord le télécharger ou l'importer localement.",
  'Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace) ist noch nicht installiert.':
    "Le modèle de reconnaissance faciale (OpenCV YuNet + SFace) n'est pas encore installé.",
  'Gesichtserkennungs-Modell (yunet_det.onnx) nicht gefunden.':
    'Modèle de reconnaissance faciale (yunet_det.onnx) introuvable.',
  'Gesichtserkennungs-Modell (sface_rec.onnx) nicht gefunden.':
    'Modèle de reconnaissance faciale (sface_rec.onnx) introuvable.',
  'Semantisches Such-Modell (SigLIP 2) ist noch nicht installiert. Bitte unter Einstellungen → Lokale KI laden.':
    "Le modèle de recherche sémantique (SigLIP 2) n'est pas encore installé. Veuillez le télécharger dans Réglages → IA locale.",
  'Tokenizer-Datei nicht gefunden.': 'Fichier du tokeniseur introuvable.',
  'Text-Encoder-Modell nicht gefunden.': "Modèle d'encodage du texte introuvable.",
  'Gesicht zu klein für zuverlässige Erkennung': 'Visage trop petit pour une reconnaissance fiable',
  'Gesicht nicht gefunden': 'Visage introuvable',
  'Das Foto konnte nicht gelesen werden.': "La photo n'a pas pu être lue.",
  'Semantisches Bildmodell nicht gefunden.': "Modèle sémantique d'images introuvable.",

  // Catalog, previews and the photo editor
  'Datei nicht im Katalog gefunden': 'Fichier introuvable dans le catalogue',
  'Datei nicht im Katalog gefunden.': 'Fichier introuvable dans le catalogue.',
  'Laufwerk ist offline und keine Vorschau im Cache.': "Le lecteur est hors ligne et aucun aperçu n'est en cache.",
  'Nicht unterstütztes Medienformat': 'Format de média non pris en charge',
  'Ungültiger Bildausschnitt.': 'Zone de recadrage non valide.',
  'Bildausschnitte werden nur für Fotos unterstützt.': 'Seules les photos peuvent être recadrées.',
  'Videos werden für den Bildausschnitt nicht unterstützt.': 'Les vidéos ne peuvent pas être recadrées.',
  'Das Laufwerk dieser Datei ist aktuell offline.': 'Le lecteur de ce fichier est actuellement hors ligne.',
  'Originaldatei wurde auf der Festplatte nicht gefunden.': 'Le fichier original est introuvable sur le disque.',
  'Nicht unterstütztes Bildformat.': "Format d'image non pris en charge.",
  "Dieser Ordner ist schreibgeschützt. Bitte nutze 'Speichern unter…'.":
    'Ce dossier est en lecture seule. Veuillez utiliser « Enregistrer sous… ».',
  'Zielordner nicht ermittelbar.': 'Impossible de déterminer le dossier de destination.',
  'Konnte keinen freien Dateinamen finden.': 'Impossible de trouver un nom de fichier libre.',
  'Der Papierkorb konnte sich den Ort der Datei nicht merken (Datenträger voll?).':
    "La corbeille n'a pas pu noter l'emplacement d'origine du fichier (volume plein ?).",
  'Kein Zielpfad angegeben.': 'Aucun chemin de destination indiqué.',
  'Das Originalfoto darf nicht überschrieben werden. Bitte einen anderen Dateinamen wählen.':
    'La photo originale ne doit pas être écrasée. Veuillez choisir un autre nom de fichier.',
  'Ungültiger Dateiname.': 'Nom de fichier non valide.',

  // Files, root folders and mirrors
  'Dateien ohne Dateiendung können hier nicht direkt geöffnet werden.':
    'Les fichiers sans extension ne peuvent pas être ouverts directement ici.',
  'Netzwerk-/UNC-Pfade können aus Sicherheitsgründen nicht direkt geöffnet werden.':
    'Pour des raisons de sécurité, les chemins réseau/UNC ne peuvent pas être ouverts directement.',
  'Ungültiger Zielpfad (Pfad-Traversal nicht erlaubt).':
    'Chemin de destination non valide (il ne doit pas sortir du dossier).',
  'Datei nicht gefunden': 'Fichier introuvable',
  'Root-Ordner nicht gefunden': 'Dossier racine introuvable',
  'Root nicht gefunden': 'Dossier racine introuvable',
  'Datei ist nicht erreichbar (Laufwerk offline).': 'Fichier inaccessible (lecteur hors ligne).',
  'Elternordner nicht ermittelbar': 'Impossible de déterminer le dossier parent',
  'Ziel-Ordner nicht gefunden': 'Dossier de destination introuvable',
  'Ziel-Laufwerk ist offline.': 'Le lecteur de destination est hors ligne.',
  'Asset nicht gefunden': 'Élément introuvable',
  'Ein Scan läuft bereits – bitte kurz warten.': 'Une analyse est déjà en cours — veuillez patienter un instant.',
  'Lizenzordner nicht gefunden.': 'Dossier des licences introuvable.',
  'Root-Ordner nach Einfügen nicht gefunden': 'Dossier racine introuvable après son ajout',
  'Verknüpfter Ordner nicht gefunden.': 'Dossier lié introuvable.',
  'Dieses Laufwerk / Verzeichnis ist bereits als Spiegel für diesen Ordner eingetragen.':
    'Ce lecteur / répertoire est déjà enregistré comme miroir de ce dossier.',
  'Spiegel-Eintrag nicht gefunden.': 'Entrée du miroir introuvable.',
  'Das letzte verbleibende Laufwerk kann nicht entfernt werden. Entferne stattdessen den gesamten Ordner.':
    'Le dernier lecteur restant ne peut pas être retiré. Retirez plutôt le dossier entier.',
  'Aktion blockiert: Dieser verknüpfte Ordner befindet sich im strikten Read-Only-Modus.':
    'Action bloquée : ce dossier lié est en mode lecture seule strict.',
  'Aktion blockiert: Die Datei ist eine Verknüpfung oder liegt nicht mehr in ihrem verknüpften Ordner.':
    'Action bloquée : le fichier est un lien ou ne se trouve plus dans son dossier lié.',
  'Aktion blockiert: Die Datei wurde seit dem letzten Scan verändert oder ersetzt.':
    'Action bloquée : le fichier a été modifié ou remplacé depuis la dernière analyse.',

  // Folder, album and tag names
  'Ordnername darf nicht leer sein.': 'Le nom du dossier ne doit pas être vide.',
  'Ein Ordner kann nicht sein eigener Unterordner sein.': 'Un dossier ne peut pas être son propre sous-dossier.',
  'Zyklische Ordnerstruktur nicht erlaubt.': "Une structure de dossiers circulaire n'est pas autorisée.",
  'Albumname darf nicht leer sein.': "Le nom de l'album ne doit pas être vide.",
  'Alben können nur in einer Album-Mappe abgelegt werden.':
    "Les albums ne peuvent être placés que dans un dossier d'albums.",
  'Album nach Erstellen nicht gefunden': 'Album introuvable après sa création',
  'Eine Mappe kann nicht ihr eigenes Unterelement sein.': "Un dossier d'albums ne peut pas être placé dans lui-même.",
  'Zyklische Mappen-Hierarchie nicht erlaubt.': "Une hiérarchie circulaire de dossiers d'albums n'est pas autorisée.",
  'Album nicht gefunden': 'Album introuvable',
  'Tag-Name darf nicht leer sein.': 'Le mot-clé ne doit pas être vide.',
  'Tag nicht gefunden': 'Mot-clé introuvable',
  'Ordner nicht gefunden': 'Dossier introuvable',
  'Bitte einen Namen eingeben.': 'Veuillez saisir un nom.',

  // Export and mail
  'Speichern im Anwendungsdaten-Ordner ist nicht erlaubt.':
    "Il n'est pas permis d'enregistrer dans le dossier des données de l'application.",
  'Ein Export läuft bereits.': 'Une exportation est déjà en cours.',
  'Bitte wähle einen Zielpfad aus.': 'Veuillez choisir un chemin de destination.',
  'Keine online verfügbaren Dateien zum Exportieren gefunden.': 'Aucun fichier en ligne à exporter.',
  'Export fehlgeschlagen.': "Échec de l'exportation.",
  'Keine Datei konnte exportiert werden.': "Aucun fichier n'a pu être exporté.",
  'Keine Anhang-Datei gefunden.': 'Aucune pièce jointe trouvée.',
  'Kein kompatibles Standard-E-Mail-Programm gefunden. Die Datei wurde im Zielordner gespeichert.':
    "Aucune messagerie par défaut compatible n'a été trouvée. Le fichier a été enregistré dans le dossier de destination.",
  'MAPI32.dll nicht verfügbar': 'MAPI32.dll indisponible',
  'MAPISendMailW nicht verfügbar': 'MAPISendMailW indisponible',
  'Anhang ist größer als 50 MB für .eml-Entwurf.':
    'La pièce jointe dépasse les 50 MB autorisés pour un brouillon .eml.',
  'Bitte wähle eine Ziel-ZIP-Datei oder einen Zielordner aus.':
    'Veuillez choisir un fichier ZIP ou un dossier de destination.',
  'Keine Dateien konnten in das ZIP-Archiv exportiert werden.': "Aucun fichier n'a pu être exporté dans l'archive ZIP.",

  // Images and video frames
  'FFmpeg WebP fehlgeschlagen': 'Échec de FFmpeg pour le WebP',
  'Bildformat konnte nicht dekodiert werden.': "Le format d'image n'a pas pu être décodé.",
  'Quellbild hat ungültige Abmessungen.': "Les dimensions de l'image source ne sont pas valides.",
  'FFmpeg Video-Thumbnail fehlgeschlagen': 'Échec de la miniature vidéo avec FFmpeg',

  // Slideshow export
  'Ein Diashow-Export läuft bereits.': 'Une exportation de diaporama est déjà en cours.',
  'Der Datenträger ist voll.': 'Le disque est plein.',
  'Keine Medien für den Diashow-Export ausgewählt.': "Aucun média sélectionné pour l'exportation du diaporama.",
  'Keine online verfügbaren Fotos/Videos für den Diashow-Export gefunden.':
    "Aucune photo ou vidéo en ligne pour l'exportation du diaporama.",
  'FFmpeg stdin nicht verfügbar': 'stdin de FFmpeg indisponible',
  'Kein Foto geladen.': 'Aucune photo chargée.',
  'FFmpeg-Pipe Thread abgestürzt': 'Le thread du pipe FFmpeg a planté',

  // Video and conversion
  'Konvertierte Datei ist leer oder beschädigt.': 'Le fichier converti est vide ou endommagé.',
  'Video nicht im Katalog gefunden': 'Vidéo introuvable dans le catalogue',
  'Keine Videos zum Konvertieren ausgewählt.': 'Aucune vidéo sélectionnée pour la conversion.',
  'Keine gültigen Videos in der Auswahl.': 'Aucune vidéo valide dans la sélection.',
  'Video nicht gefunden': 'Vidéo introuvable',
  'Quelldatei nicht erreichbar.': 'Le fichier source est inaccessible.',
  'FFmpeg-Konvertierung fehlgeschlagen (ggf. Codec inkompetibel für Remux — bitte H.264 Preset wählen).':
    'Échec de la conversion FFmpeg (codec peut-être incompatible avec le remux — veuillez choisir le préréglage H.264).',
};

const prefixes: MessageTables['prefixes'] = {
  'Task-Fehler': 'Erreur de tâche',
  'Verzeichnis existiert nicht': "Le répertoire n'existe pas",
  'Zielordner existiert nicht': "Le dossier de destination n'existe pas",
  'Datei nicht gefunden': 'Fichier introuvable',
  'Pfad nicht gefunden': 'Chemin introuvable',
  'Gespeicherte Datei nicht lesbar': 'Le fichier enregistré est illisible',
  'Umbenennen fehlgeschlagen': 'Échec du renommage',
  'Zielverzeichnis erstellen fehlgeschlagen': 'Échec de la création du répertoire de destination',
  'Kopieren beim Verschieben fehlgeschlagen': 'Échec de la copie lors du déplacement',
  'Kopieren fehlgeschlagen': 'Échec de la copie',
  'Gesichter-Scan Fehler': "Erreur d'analyse des visages",
  'Endgültiges Löschen fehlgeschlagen': 'Échec de la suppression définitive',
  'Verschieben in den Papierkorb fehlgeschlagen': 'Échec de la mise à la corbeille',
  'Original in Papierkorb verschieben fehlgeschlagen': "Échec de la mise à la corbeille de l'original",
  'Vollbild fehlgeschlagen': 'Échec du plein écran',
  'Cache-Statistik Fehler': 'Erreur des statistiques du cache',
  'Cache-Bereinigung Fehler': 'Erreur de nettoyage du cache',
  'Datenordner konnte nicht geöffnet werden': "Impossible d'ouvrir le dossier de données",
  'Lizenzordner konnte nicht geöffnet werden': "Impossible d'ouvrir le dossier des licences",
  'Datei konnte nicht extern geöffnet werden': "Impossible d'ouvrir le fichier dans une autre application",
  'Dateimanager konnte nicht geöffnet werden': "Impossible d'ouvrir le gestionnaire de fichiers",
  'Spiegel-Laufwerk aktivieren fehlgeschlagen': "Échec de l'activation du lecteur miroir",
  'Ordner verknüpfen fehlgeschlagen': 'Échec de la liaison du dossier',
  'Spiegel-Laufwerk speichern fehlgeschlagen': "Échec de l'enregistrement du lecteur miroir",
  'Pfad-Update in DB fehlgeschlagen': 'Échec de la mise à jour du chemin dans la base de données',
  'Pfad konnte nicht aufgelöst werden': 'Impossible de résoudre le chemin',
  'Quelldatei konnte nach dem Kopieren nicht entfernt werden':
    'Impossible de supprimer le fichier source après la copie',
  'Zielordner Fehler': 'Erreur du dossier de destination',
  'ZIP-Export fehlgeschlagen': "Échec de l'exportation ZIP",
  'Temporärer E-Mail-Ordner Fehler': "Erreur du dossier temporaire d'e-mail",
  'Anhang-Datei nicht gefunden': 'Pièce jointe introuvable',
  'Temporärer Ordner fehlgeschlagen': "Échec de la création d'un dossier temporaire",
  'ZIP-Datei konnte nicht erstellt werden': 'Impossible de créer le fichier ZIP',
  'ZIP-Archiv konnte nicht abgeschlossen werden': "Impossible de finaliser l'archive ZIP",
  'ZIP-Archiv Schreibfehler': "Erreur d'écriture de l'archive ZIP",
  'ZIP-Datei konnte nicht gespeichert werden': "Impossible d'enregistrer le fichier ZIP",
  'ZIP-Eintrag Fehler': "Erreur d'entrée ZIP",
  'Datei öffnen fehlgeschlagen': "Échec de l'ouverture du fichier",
  'Datei erstellen fehlgeschlagen': 'Échec de la création du fichier',
  'Zieldatei erstellen Fehler': 'Erreur de création du fichier de destination',
  'Datei nicht lesbar': 'Fichier illisible',
  'Metadaten nicht lesbar': 'Métadonnées illisibles',
  'Bild öffnen fehlgeschlagen': "Échec de l'ouverture de l'image",
  'Bildformat unbekannt': "Format d'image inconnu",
  'Bild-Decode Fehler': "Erreur de décodage de l'image",
  'Dekodiertes Bild nicht lesbar': "L'image décodée est illisible",
  'PNG-Speichern fehlgeschlagen': "Échec de l'enregistrement du PNG",
  'JPEG-Speichern fehlgeschlagen': "Échec de l'enregistrement du JPEG",
  'Speichern fehlgeschlagen': "Échec de l'enregistrement",
  'FFmpeg Dekodierung fehlgeschlagen': 'Échec du décodage FFmpeg',
  'FFmpeg Bild-Fallback fehlgeschlagen': "Échec de la lecture de secours de l'image avec FFmpeg",
  'FFmpeg starten fehlgeschlagen': 'Échec du lancement de FFmpeg',
  'Konvertierte Datei speichern fehlgeschlagen': "Échec de l'enregistrement du fichier converti",
  'Konvertierte Datei katalogisieren fehlgeschlagen': "Échec de l'ajout du fichier converti au catalogue",
  'FFmpeg-Konverter Fehler': 'Erreur du convertisseur FFmpeg',
  'Die Datei konnte nicht als Video gelesen werden': "Le fichier n'a pas pu être lu comme une vidéo",
  'Bild konnte nicht geladen werden': "Impossible de charger l'image",
  'Foto-Folie rendern': 'Rendu de la diapositive photo',
  'Video-Folie rendern': 'Rendu de la diapositive vidéo',
  'Nicht lesbar und in der Diashow ausgelassen': 'Illisible et omis du diaporama',
  'Ungültiger Netzwerkpfad': 'Chemin réseau non valide',
  'Ungültiger Windows-Pfad': 'Chemin Windows non valide',
  'XMP-Sidecar schreiben fehlgeschlagen': "Échec de l'écriture du fichier annexe XMP",
  'Lesefehler beim Download': 'Erreur de lecture pendant le téléchargement',
  'Schreibfehler beim Download': "Erreur d'écriture pendant le téléchargement",
  'HTTP-Client Fehler': 'Erreur du client HTTP',
  'ONNX Environment Init Fehler': "Erreur d'initialisation de l'environnement ONNX",
  'ONNX Builder Fehler': 'Erreur du constructeur ONNX',
  'ONNX Threads Fehler': 'Erreur des threads ONNX',
  'YuNet Inferenz Fehler': "Erreur d'inférence YuNet",
  'SFace Inferenz Fehler': "Erreur d'inférence SFace",
  'SigLIP2 Vision Fehler': "Erreur du modèle d'image SigLIP2",
  'SigLIP2 Text Fehler': 'Erreur du modèle de texte SigLIP2',
  'Tokenizer laden fehlgeschlagen': 'Échec du chargement du tokeniseur',
  'Tokenisierung fehlgeschlagen': 'Échec de la tokenisation',
};

export const fr: MessageTables = { exact, prefixes };
