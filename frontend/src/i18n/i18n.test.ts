import { describe, expect, it } from 'vitest';
import { commandClient } from '@/client/commandClient';
import { fakeBackend } from '@/testing/fakeBackend';
import { setBackendErrorLanguage, translateBackendError, translateDriveLabel } from './backendMessages';
import { en } from './dictionaries/en';
import { formatBytes, formatDuration } from './format';
import { i18nFor } from './I18nProvider';
import { dictionaries, type TextKey } from './languages';

describe('texts', () => {
  it.each(Object.entries(dictionaries))('have the same placeholders in %s as in English', (_, dictionary) => {
    const placeholders = (text: string) => [...new Set(text.match(/\{\w+\}/g))].sort().join();
    const keys = Object.keys(en) as TextKey[];
    expect(keys.filter((key) => placeholders(dictionary[key]) !== placeholders(en[key]))).toEqual([]);
  });

  it('are no copy of another language', () => {
    const keys = Object.keys(en) as TextKey[];
    const isSentence = (text: string) => (text.replace(/\{\w+\}/g, '').match(/\p{Ll}{3,}/gu) ?? []).length > 2;
    const copied = (texts: string[]) => texts.some((text, index) => isSentence(text) && texts.indexOf(text) < index);
    expect(keys.filter((key) => copied(Object.values(dictionaries).map((texts) => texts[key])))).toEqual([]);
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
    expect([new Date(2024, 2, 5).getTime() / 1000, 0, null, 1e18].map(formatDate)).toEqual([
      '05.03.2024',
      '—',
      '—',
      '—',
    ]);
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
