import { describe, expect, it } from 'vitest';
import { commandClient } from '@/client/commandClient';
import { fakeBackend } from '@/testing/fakeBackend';
import { catalogTime } from '@/testing/records';
import { setBackendErrorLanguage, translateBackendError, translateDriveLabel } from './backendMessages';
import { en as enMessages } from './backend/en';
import { es } from './backend/es';
import { fr } from './backend/fr';
import { it as itMessages } from './backend/it';
import { nl } from './backend/nl';
import { MESSAGE_PATTERNS } from './backend/patterns';
import { en } from './dictionaries/en';
import { formatBytes, formatDuration } from './format';
import { i18nFor } from './I18nProvider';
import { dictionaries, supportedLanguages, type TextKey } from './languages';
import type { Counted } from './plurals';

const keys = Object.keys(en) as (keyof typeof en)[];
/** A text, or the form of a text with a count that every language has. */
const mainForm = (text: string | Counted<'other'>) => (typeof text === 'string' ? text : text.other);

describe('texts', () => {
  const placeholders = (text: string) => [...new Set(text.match(/\{\w+\}/g))].sort().join();

  it.each(Object.entries(dictionaries))('have the same placeholders in %s as in English', (_, dictionary) => {
    expect(keys.filter((key) => placeholders(mainForm(dictionary[key])) !== placeholders(mainForm(en[key])))).toEqual(
      [],
    );
    // Another form may leave the count out ("un altro"), but names nothing that the caller does not give.
    const strayForms = keys.flatMap((key) => {
      const text = dictionary[key];
      if (typeof text === 'string') return [];
      const given = new Set(placeholders(text.other).split(','));
      return Object.values(text).filter((form) =>
        placeholders(form)
          .split(',')
          .some((name) => name && !given.has(name)),
      );
    });
    expect(strayForms).toEqual([]);
  });

  it.each(supportedLanguages)('with a count have just the plural forms of $locale', ({ code, locale }) => {
    const categories = new Intl.PluralRules(locale).resolvedOptions().pluralCategories.toSorted().join();
    const counted = keys.flatMap((key) => {
      const text = dictionaries[code][key];
      return typeof text === 'string' ? [] : [[key, Object.keys(text).sort().join()]];
    });
    expect(counted.filter(([, forms]) => forms !== categories)).toEqual([]);
  });

  it('name what the program does here, not the parts of another system', () => {
    const shown = [
      ...Object.values(dictionaries).flatMap((texts) => Object.values(texts).flatMap((text) => Object.values(text))),
      ...[enMessages, es, fr, itMessages, nl].flatMap(({ exact, prefixes }) => [
        ...Object.entries(exact),
        ...Object.entries(prefixes),
      ]),
      ...MESSAGE_PATTERNS.flatMap((pattern) => [
        pattern.german.source,
        ...Object.values(pattern).filter((text): text is string => typeof text === 'string'),
      ]),
    ].flat();
    const foreign = /Explor|Esplora|Verkenner|Recycle Bin|DirectML/;
    expect(shown.filter((text) => foreign.test(text))).toEqual([]);
  });

  it('are no copy of another language', () => {
    const isSentence = (text: string) => (text.replace(/\{\w+\}/g, '').match(/\p{Ll}{3,}/gu) ?? []).length > 2;
    const copied = (texts: string[]) => texts.some((text, index) => isSentence(text) && texts.indexOf(text) < index);
    expect(keys.filter((key) => copied(Object.values(dictionaries).map((texts) => mainForm(texts[key]))))).toEqual([]);
  });

  it.each([
    ['en', [0, 1, 1.5, 2, 1e6], ['0 files', '1 file', '1.5 files', '2 files', '1,000,000 files']],
    ['de', [0, 1, 2, 1e6], ['0 Dateien', '1 Datei', '2 Dateien', '1.000.000 Dateien']],
    ['nl', [0, 1, 2], ['0 bestanden', '1 bestand', '2 bestanden']],
    // French counts 0 and 1.5 as one; millions take "de" in French, Spanish and Italian.
    [
      'fr',
      [0, 1, 1.5, 2, 1e6, 1e6 + 1],
      ['0 fichier', '1 fichier', '1,5 fichier', '2 fichiers', '1 000 000 de fichiers', '1 000 001 fichiers'],
    ],
    [
      'es',
      [0, 1, 2, 1e6, 2e6],
      ['0 archivos', '1 archivo', '2 archivos', '1.000.000 de archivos', '2.000.000 de archivos'],
    ],
    ['it', [0, 1, 2, 1e6], ['0 file', '1 file', '2 file', '1.000.000 di file']],
  ])('with a count take the form that %s uses for it', (language, counts, texts) => {
    const { t } = i18nFor(language);
    expect(counts.map((count) => t('grid.filesCount', count).replace(/\u202f/g, ' '))).toEqual(texts);
  });

  it('with a count fill the other placeholders, and may show the count in a form of their own', () => {
    const { t } = i18nFor('en');
    expect(t('dup.groupLabel', 1, { n: 3 })).toBe('Group 3 · 1 file');
    expect(t('status.checkedCount', 120, { count: '120/400' })).toBe('120/400 checked');
    expect(i18nFor('it').t('delete.moreFiles', 1)).toBe('… e un altro');
  });

  it('take values as they are and keep placeholders without a value', () => {
    const { t } = i18nFor('en');
    expect(t('grid.loadingMore', { loaded: 240 })).toBe('Loading more items… (240 of {total})');
    expect(t('grid.loadingMore', { loaded: '$& {total}', total: 5 })).toBe('Loading more items… ($& {total} of 5)');
  });

  it('fall back to English for an unknown language, and to the key for an unknown text', () => {
    expect(i18nFor('pt')).toMatchObject({ lang: 'en', locale: 'en-US' });
    expect(i18nFor('de').t('no.suchKey' as TextKey)).toBe('no.suchKey');
  });
});

describe('formatting', () => {
  it('follows the locale, and survives times that are none', () => {
    const { formatNumber, formatDate, formatMonthShort, formatMonthLong } = i18nFor('de');
    expect(formatNumber(1234.5)).toBe('1.234,5');
    expect([catalogTime(2024, 3, 5), 0, null, 1e18].map(formatDate)).toEqual(['05.03.2024', '—', '—', '—']);
    expect([0, 1, 13].map(formatMonthShort)).toEqual(['', 'Jan', '']);
    expect(formatMonthLong(3)).toBe('März');
  });

  it('writes durations and sizes', () => {
    expect([59.9, 754, 3600, 0, -5, NaN, null].map(formatDuration)).toEqual([
      '0:59',
      '12:34',
      '1:00:00',
      '',
      '0:00',
      '',
      '',
    ]);
    expect([1023, 1024, 1536, 102400, 2 ** 51].map(formatBytes)).toEqual([
      '1023 B',
      '1.0 KB',
      '1.5 KB',
      '100 KB',
      '2048 TB',
    ]);
  });
});

describe('messages of the back end', () => {
  it.each([
    ['Task-Fehler: Datei nicht gefunden', 'Task error: File not found'],
    ['Ordner verknüpfen fehlgeschlagen: ganz neu', 'Failed to link folder: ganz neu'],
    ['Unbekannt: Task-Fehler: x', 'Unbekannt: Task-Fehler: x'],
    ['Video #42 nicht gefunden.', 'Video #42 not found.'],
    ['Video #ab nicht gefunden.', 'Video #ab nicht gefunden.'],
    ["Eine Datei mit dem Namen '$& {2}.jpg' existiert bereits.", "A file named '$& {2}.jpg' already exists."],
    ['Download fehlgeschlagen (a): b): c', 'Download failed (a): b): c'],
    [
      'Download fehlgeschlagen (yunet_det.onnx): Keine Verbindung: Der Server wurde nicht gefunden.',
      'Download failed (yunet_det.onnx): No connection: the server was not found.',
    ],
    ['Download fehlgeschlagen (m.onnx): größer als 3 Bytes', 'Download failed (m.onnx): larger than 3 bytes'],
    [
      'Lesefehler beim Download: Die Verbindung ist abgebrochen.',
      'Read error during download: The connection broke off.',
    ],
    [
      'Modelldatei sface_rec.onnx passt nicht: Eingang float [1, 3, 112, 112] fehlt',
      'Model file sface_rec.onnx does not fit: the input float [1, 3, 112, 112] is missing',
    ],
    [
      'Tokenizer JSON ungültig (t.json): Tokenizer laden fehlgeschlagen: x',
      'Invalid tokenizer JSON (t.json): Tokenizer laden fehlgeschlagen: x',
    ],
    ['Download unvollständig für m.onnx (2 / 3 Bytes)', 'Download incomplete for m.onnx (2 / 3 bytes)'],
    [
      'XMP-Sidecar schreiben fehlgeschlagen: Die XMP-Datei ist größer als 16 MB und wird nicht gelesen: /f/a.xmp',
      'Failed to write the XMP sidecar: The XMP file is larger than 16 MB and is not read: /f/a.xmp',
    ],
    [
      'Video-Folie rendern: Die Datei konnte nicht als Video gelesen werden: /v/a.mp4: Invalid data found when processing input',
      'Rendering video slide: The file could not be read as a video: /v/a.mp4: Invalid data found when processing input',
    ],
    [
      'Modelldatei m.onnx ist zu klein (12 Bytes < 1024 Bytes)',
      'Model file m.onnx is too small (12 bytes < 1024 bytes)',
    ],
    ['constructor', 'constructor'],
    [null, ''],
  ])('%s', (german, english) => {
    expect(translateBackendError(german, 'en')).toBe(english);
    expect(translateBackendError(german, 'de')).toBe(german ?? '');
  });

  it.each([
    ['es', 'Error de tarea: Ya hay una exportación en curso.'],
    ['fr', 'Erreur de tâche: Une exportation est déjà en cours.'],
    ['it', "Errore attività: Un'esportazione è già in corso."],
    ['nl', 'Taakfout: Er loopt al een export.'],
  ] as const)('have both tables in %s', (language, translated) => {
    expect(translateBackendError('Task-Fehler: Ein Export läuft bereits.', language)).toBe(translated);
  });

  it('translates drive labels', () => {
    expect(translateDriveLabel('Lokaler Datenträger (/mnt)', 'nl')).toBe('Lokale schijf (/mnt)');
    expect(translateDriveLabel('Lokaler Datenträger', 'nl')).toBe('Lokaler Datenträger');
  });

  it('rejects a command in the language of the moment it fails', async () => {
    fakeBackend({ cancel_export: () => Promise.reject('Ein Export läuft bereits.') });
    const call = commandClient.cancelExport();
    setBackendErrorLanguage('en');
    await expect(call).rejects.toBe('An export is already running.');
  });
});
