import fs from 'node:fs';
import path from 'node:path';
import { expect, test } from 'vitest';
import { untranslatedParts } from './backendMessages';
import type { ForeignLanguage } from './backend/patterns';

const BACK_END = path.join(import.meta.dirname, '../../../src');
const LANGUAGES: ForeignLanguage[] = ['en', 'es', 'fr', 'it', 'nl'];

/** What stands for every value that a message is formatted with: a name, a number or the system's own text. */
const SAMPLE = '7';

/** Calls whose first text is a message, a part of one or a prefix. */
const FAILING_CALL = /\b(?:fail|Failure|with_prefix|on_fault|DiskFull|end_in_error|fail_step)\s*\($/;

/** Words and letters that only German texts have. */
const GERMAN =
  /[äöüßÄÖÜ„“]|\b(?:nicht|kein\w*|konnte|wurde|ist|bitte|und|oder|für|mit|von|der|die|das|ein|eine|als|zum|bereits|Datei\w*|Ordner\w*|Bild\w*|Modell\w*|Laufwerk\w*|Ziel\w*|Fehler|\w+fehler|fehl\w*|unbekannt\w*|unerwartet\w*|\w*abgebrochen|ungültig\w*|gefunden|geschlossen|beendet|\w*lesbar|speichern|öffnen)\b/i;

/**
 * German texts of the back end that are no message of their own. The page words a job's status itself from its
 * counts, and only ever shows the `error` of a progress record.
 */
const NO_MESSAGES = new Set([
  // Status texts of running and finished jobs
  'KI-Analyse mit Fehler gestoppt.',
  'KI-Analyse abgebrochen (Fortschritt gespeichert).',
  'KI-Analyse abgeschlossen ({} Dateien, {} Gesichter, {} Video-Szenen).',
  'KI-Analyse läuft…',
  '{} exportiert, {} fehlgeschlagen.',
  ' erfolgreich exportiert!',
  '{} Dateien erfolgreich exportiert!',
  '{} Dateien in {} exportiert!',
  '{} in {} exportiert, {} fehlgeschlagen.',
  'E-Mail mit {} geöffnet ({})!',
  'Bereite ZIP-Anhang ({} Dateien) für E-Mail vor…',
  'Bereite Datei für E-Mail-Anhang vor…',
  'Erstelle ZIP-Archiv ({} Dateien)…',
  'Exportiere {} Datei…',
  'Export abgebrochen ({} fertig).',
  'ZIP-Export abgebrochen.',
  // An export's status, whose error is the cause alone
  'Export fehlgeschlagen: ',
  'ZIP-Export fehlgeschlagen: ',
  '{} erstellt, aber E-Mail-Programm konnte nicht geöffnet werden: ',
  'Abgeschlossen ({} geprüft, {} neu, {} Vorschaubilder)',
  'Suche Dateien in {}…',
  'Phase 1/2: Indexiere {} neue Dateien in {}…',
  'Phase 2/2: Vorschaubilder für {} ({}/{})…',
  'Indexierung läuft…',
  'Thumbnail-Cache wird zurückgesetzt…',
  'Füge Folien & Hintergrundmusik zusammen…',
  'Rendere {} {} von {}…',
  'Diashow-MP4 erfolgreich exportiert!',
  // The word for one file in the status texts above
  'Datei',
  // Models' descriptions, which the page words itself
  'Deutsch & Englisch — Alltagssprache-Suche für Fotos & Video-Szenen',
  'YuNet Detektion (MIT) + SFace 128-dim Personen-Clustering (Apache-2.0)',
  // Drive labels, for translateDriveLabel
  'Lokaler Datenträger',
  'Laufwerk (/)',
  // A colour label's name in a sidecar
  'grün',
  // The letter that the search index keeps as it is
  'ß',
  // Said on standard error when there is no window to say it in
  'Fehler beim Starten von {}: cannot open display',
]);

/** Texts of which the back end only ever sends these forms: the part names a step, or a sentence leads the rest. */
const COMPOSED: Record<string, string[]> = {
  'Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace, 39 MB) {}': [
    'Das Gesichtserkennungs-Modell (OpenCV YuNet + SFace, 39 MB) ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.',
  ],
  'Das semantische Such-Modell (SigLIP 2, 393 MB) {}': [
    'Das semantische Such-Modell (SigLIP 2, 393 MB) ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.',
  ],
  'ist noch nicht installiert. Bitte zuerst laden oder lokal importieren.': [],
  'Gesichtserkennungs-Modell ({}) nicht gefunden.': [
    'Gesichtserkennungs-Modell (yunet_det.onnx) nicht gefunden.',
    'Gesichtserkennungs-Modell (sface_rec.onnx) nicht gefunden.',
  ],
  '{} Fehler: ': ['Video-Metadaten entfernen Fehler: 7', 'Video-Komprimierung Fehler: 7'],
  '{} fehlgeschlagen': ['Video-Metadaten entfernen fehlgeschlagen', 'Video-Komprimierung fehlgeschlagen'],
  'Video-Metadaten entfernen': [],
  'Video-Komprimierung': [],
  '{}: Der Datenträger ist voll.': [
    'Foto-Folie rendern: Der Datenträger ist voll.',
    'Video-Folie rendern: Der Datenträger ist voll.',
    'Diashow-Zusammenführung: Der Datenträger ist voll.',
    'Diashow-Segmente verbinden: Der Datenträger ist voll.',
    'Musik-Mix & Audio-Ducking: Der Datenträger ist voll.',
  ],
  '{}: FFmpeg nicht ausführbar ({})': [
    'Foto-Folie rendern: FFmpeg nicht ausführbar (7)',
    'Video-Folie rendern: FFmpeg nicht ausführbar (7)',
    'Diashow-Zusammenführung: FFmpeg nicht ausführbar (7)',
    'Diashow-Segmente verbinden: FFmpeg nicht ausführbar (7)',
    'Musik-Mix & Audio-Ducking: FFmpeg nicht ausführbar (7)',
  ],
  'Diashow-Zusammenführung': ['Diashow-Zusammenführung: 7'],
  'Diashow-Segmente verbinden': ['Diashow-Segmente verbinden: 7'],
  'Musik-Mix & Audio-Ducking': ['Musik-Mix & Audio-Ducking: 7'],
  'Foto-Folie rendern': ['Foto-Folie rendern: 7'],
  'Video-Folie rendern': ['Video-Folie rendern: Die Datei konnte nicht als Video gelesen werden: 7'],
  '{} nicht gefunden': ['resources/lib/libonnxruntime.so.1 nicht gefunden'],
  '{}{} MiB': ['Bild überschreitet Sicherheits-/Speicherlimit: 7 MiB'],
  '{}{} × {} px': ['Bild überschreitet Sicherheits-/Speicherlimit: 7 × 7 px'],
  'ZIP-Datei konnte nicht gespeichert werden: {} / ': ['ZIP-Datei konnte nicht gespeichert werden: 7 / 7'],
};

const ESCAPES: Record<string, string> = { n: '\n', t: '\t' };

/** The back end's string literals, outside comments, with neighbouring ones joined, and the code before each. */
function literals(source: string): { text: string; before: string }[] {
  const found: { text: string; before: string }[] = [];
  let code = '';
  let joins = false;
  for (let at = 0; at < source.length;) {
    const char = source[at]!;
    if (source.startsWith('//', at)) {
      at = source.indexOf('\n', at);
      if (at < 0) break;
    } else if (source.startsWith('/*', at)) {
      at = source.indexOf('*/', at) + 2;
    } else if (source.startsWith('R"', at)) {
      const open = source.indexOf('(', at);
      const closing = `)${source.slice(at + 2, open)}"`;
      at = source.indexOf(closing, open) + closing.length;
      joins = false;
    } else if (char === "'" && !/[0-9a-fA-F]/.test(source[at - 1] ?? '')) {
      at = source.indexOf("'", at + (source[at + 1] === '\\' ? 3 : 2)) + 1;
      joins = false;
    } else if (char === '"') {
      let text = '';
      let end = at + 1;
      for (; source[end] !== '"'; end += 1) {
        const escaped = source[end] === '\\';
        if (escaped) end += 1;
        text += escaped ? (ESCAPES[source[end]!] ?? source[end]) : source[end];
      }
      if (joins) found.at(-1)!.text += text;
      else found.push({ text, before: code.trimEnd() });
      code = '';
      joins = true;
      at = end + 1;
    } else {
      code = /[;{}]/.test(char) ? '' : code + char;
      if (!/\s/.test(char)) joins = false;
      at += 1;
    }
  }
  return found;
}

function backEndTexts(): Set<string> {
  const texts = new Set<string>();
  for (const file of fs.readdirSync(BACK_END, { recursive: true, encoding: 'utf8' })) {
    if (!/\.(cpp|h)$/.test(file) || file.startsWith('shell')) continue;
    for (const { text, before } of literals(fs.readFileSync(path.join(BACK_END, file), 'utf8')))
      if (/\p{L}/u.test(text) && (GERMAN.test(text) || FAILING_CALL.test(before.replace(/fmt::format\($/, ''))))
        texts.add(text);
  }
  return texts;
}

/** Each message that a text becomes, with sample values, and a prefix with a sample cause. */
function messagesOf(text: string): string[] {
  if (text in COMPOSED) return COMPOSED[text]!;
  const message = text.replace(/\{[^{}]*\}/g, SAMPLE);
  return [message.endsWith(': ') ? message + SAMPLE : message];
}

/**
 * What may stay as it came: a sample value, what the composed messages above add to it, and the English texts of the
 * back end, which are the system's, a library's or the command interface's own.
 */
const NEUTRAL =
  /^(?:7|7 MiB|7 × 7 px|7 \/ 7|(?:invalid |duplicate field|missing field|command |unsupported |the |token |Query returned|no window|Not allowed|Unable to|Trashing on).*)$/s;

test('every message of the back end reads without German in each of the other languages', () => {
  const texts = backEndTexts();
  expect(texts.size).toBeGreaterThan(200);
  const messages = [...texts].filter((text) => !NO_MESSAGES.has(text)).flatMap(messagesOf);
  for (const language of LANGUAGES) {
    const leftOver = messages
      .map((message) => ({
        message,
        german: untranslatedParts(message, language).filter((part) => !NEUTRAL.test(part)),
      }))
      .filter(({ german }) => german.length > 0)
      .map(({ message }) => message);
    expect(leftOver, language).toEqual([]);
  }
});
