import type { Language } from '../languages';

export type ForeignLanguage = Exclude<Language, 'de'>;

/** A German text with variable parts, which go unchanged into `{1}` and `{2}` of each translation. */
export type Pattern = { german: RegExp } & Record<ForeignLanguage, string>;

/** Tried in this order. */
export const MESSAGE_PATTERNS: Pattern[] = [
  {
    german: /^Die Datei liegt ohne Herkunft im Papierkorb: (.+)$/s,
    en: 'The file lies in the trash without its origin: {1}',
    nl: 'Het bestand ligt zonder herkomst in de prullenbak: {1}',
    es: 'El archivo está en la papelera sin su origen: {1}',
    it: 'Il file si trova nel cestino senza la sua origine: {1}',
    fr: "Le fichier se trouve dans la corbeille sans son emplacement d'origine : {1}",
  },
  {
    german: /^Eine Datei mit dem Namen '(.+)' existiert bereits\.$/s,
    en: "A file named '{1}' already exists.",
    nl: "Er bestaat al een bestand met de naam '{1}'.",
    es: "Ya existe un archivo llamado '{1}'.",
    it: "Esiste già un file chiamato '{1}'.",
    fr: "Un fichier nommé '{1}' existe déjà.",
  },
  {
    german: /^(.+): Datei ist nicht erreichbar \(Laufwerk offline oder Datei fehlt\)\.$/s,
    en: '{1}: File is unreachable (drive offline or file missing).',
    nl: '{1}: Bestand is niet bereikbaar (schijf offline of bestand ontbreekt).',
    es: '{1}: El archivo no es accesible (unidad desconectada o archivo ausente).',
    it: '{1}: File irraggiungibile (unità offline o file mancante).',
    fr: '{1} : Fichier inaccessible (lecteur hors ligne ou fichier manquant).',
  },
  {
    german:
      /^Dieser Ordner ist bereits als Spiegel-\/Backup-Laufwerk mit „(.+)“ verknüpft \(keine Duplikate nötig\)\.$/s,
    en: 'This folder is already linked as a mirror/backup drive with "{1}" (no duplicates needed).',
    nl: 'Deze map is al gekoppeld als spiegel-/back-upschijf met "{1}" (geen duplicaten nodig).',
    es: 'Esta carpeta ya está vinculada como unidad espejo/copia de seguridad con "{1}" (no se necesitan duplicados).',
    it: 'Questa cartella è già collegata come unità mirror/backup con "{1}" (nessun duplicato necessario).',
    fr: 'Ce dossier est déjà lié comme lecteur miroir/sauvegarde avec « {1} » (aucun doublon nécessaire).',
  },
  {
    german: /^Dieses Verzeichnis ist bereits mit dem Ordner „(.+)“ verknüpft\.$/s,
    en: 'This directory is already linked with the folder "{1}".',
    nl: 'Deze map is al gekoppeld aan de map "{1}".',
    es: 'Este directorio ya está vinculado con la carpeta "{1}".',
    it: 'Questa directory è già collegata alla cartella "{1}".',
    fr: 'Ce répertoire est déjà lié au dossier « {1} ».',
  },
  {
    german: /^'(.+)' ist offline — Laufwerk bitte zuerst anschließen\.$/s,
    en: "'{1}' is offline — please connect the drive first.",
    nl: "'{1}' is offline — sluit eerst de schijf aan.",
    es: "'{1}' está desconectado — conecta primero la unidad.",
    it: "'{1}' è offline — collega prima l'unità.",
    fr: "'{1}' est hors ligne — veuillez d'abord connecter le lecteur.",
  },
  {
    german: /^'(.+)' liegt in einem Read-Only-Ordner\. Bitte wähle oben einen separaten Zielordner aus\.$/s,
    en: "'{1}' is in a read-only folder. Please choose a separate target folder above.",
    nl: "'{1}' staat in een alleen-lezenmap. Kies hierboven een aparte doelmap.",
    es: "'{1}' está en una carpeta de solo lectura. Elige una carpeta de destino separada arriba.",
    it: "'{1}' si trova in una cartella di sola lettura. Seleziona sopra una cartella di destinazione separata.",
    fr: "'{1}' se trouve dans un dossier en lecture seule. Veuillez choisir un dossier de destination distinct ci-dessus.",
  },
  {
    german: /^Zielordner liegt in einem schreibgeschützten Archiv \('(.+)'\)\.$/s,
    en: "The destination folder is in a read-only archive ('{1}').",
    nl: "De doelmap staat in een alleen-lezenarchief ('{1}').",
    es: "La carpeta de destino está en un archivo de solo lectura ('{1}').",
    it: "La cartella di destinazione si trova in un archivio di sola lettura ('{1}').",
    fr: "Le dossier de destination se trouve dans une archive en lecture seule ('{1}').",
  },
  {
    german: /^Dateityp '(.+)' kann aus Sicherheitsgründen hier nicht direkt geöffnet werden\.$/s,
    en: "For security reasons, the file type '{1}' cannot be opened directly here.",
    nl: "Om veiligheidsredenen kan het bestandstype '{1}' hier niet direct worden geopend.",
    es: "Por motivos de seguridad, el tipo de archivo '{1}' no se puede abrir directamente aquí.",
    it: "Per motivi di sicurezza, il tipo di file '{1}' non può essere aperto direttamente qui.",
    fr: "Pour des raisons de sécurité, le type de fichier '{1}' ne peut pas être ouvert directement ici.",
  },
  {
    german: /^Video #(\d+) nicht gefunden\.$/s,
    en: 'Video #{1} not found.',
    nl: 'Video #{1} niet gevonden.',
    es: 'Vídeo #{1} no encontrado.',
    it: 'Video #{1} non trovato.',
    fr: 'Vidéo #{1} introuvable.',
  },
  {
    german: /^Download fehlgeschlagen \((.+)\): (.+)$/s,
    en: 'Download failed ({1}): {2}',
    nl: 'Download mislukt ({1}): {2}',
    es: 'Error de descarga ({1}): {2}',
    it: 'Download non riuscito ({1}): {2}',
    fr: 'Échec du téléchargement ({1}) : {2}',
  },
  {
    german: /^Download-Fehler (\d+(?: [A-Za-z ]+)?) für (.+)$/s,
    en: 'Download error {1} for {2}',
    nl: 'Downloadfout {1} voor {2}',
    es: 'Error de descarga {1} para {2}',
    it: 'Errore di download {1} per {2}',
    fr: 'Erreur de téléchargement {1} pour {2}',
  },
  {
    german: /^ONNX Modell laden fehlgeschlagen \((.+)\): (.+)$/s,
    en: 'Failed to load ONNX model ({1}): {2}',
    nl: 'ONNX-model laden mislukt ({1}): {2}',
    es: 'Error al cargar el modelo ONNX ({1}): {2}',
    it: 'Caricamento modello ONNX non riuscito ({1}): {2}',
    fr: 'Échec du chargement du modèle ONNX ({1}) : {2}',
  },
];

export const DRIVE_LABEL_PATTERNS: Pattern[] = [
  {
    german: /^Lokaler Datenträger \((.+)\)$/,
    en: 'Local Disk ({1})',
    nl: 'Lokale schijf ({1})',
    es: 'Disco local ({1})',
    it: 'Disco locale ({1})',
    fr: 'Disque local ({1})',
  },
  {
    german: /^Laufwerk \((.+)\)$/,
    en: 'Drive ({1})',
    nl: 'Schijf ({1})',
    es: 'Unidad ({1})',
    it: 'Unità ({1})',
    fr: 'Lecteur ({1})',
  },
];
