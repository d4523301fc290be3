import { de } from './dictionaries/de';
import { en, type Dictionary, type TextKey } from './dictionaries/en';
import { es } from './dictionaries/es';
import { fr } from './dictionaries/fr';
import { it } from './dictionaries/it';
import { nl } from './dictionaries/nl';

export type { TextKey };

/** In the order of the language menus. */
export const supportedLanguages = [
  { code: 'en', label: 'English', locale: 'en-US' },
  { code: 'de', label: 'Deutsch', locale: 'de-DE' },
  { code: 'es', label: 'Español', locale: 'es-ES' },
  { code: 'fr', label: 'Français', locale: 'fr-FR' },
  { code: 'it', label: 'Italiano', locale: 'it-IT' },
  { code: 'nl', label: 'Nederlands', locale: 'nl-NL' },
] as const;

export type Language = (typeof supportedLanguages)[number]['code'];

export const dictionaries: Record<Language, Dictionary> = { en, de, es, fr, it, nl };

/** The entry of `code` if it is a supported language, else English. */
export function effectiveLanguage(code: string | null | undefined) {
  return supportedLanguages.find((entry) => entry.code === code) ?? supportedLanguages[0];
}

export type TextValues = Record<string, string | number>;

export type Translate = (key: TextKey, values?: TextValues) => string;

/** Fills each `{name}` in one pass, so that a value is never read as a placeholder or a replacement pattern. */
export function fillPlaceholders(text: string, values: TextValues): string {
  return text.replace(/\{(\w+)\}/g, (placeholder, name: string) =>
    Object.hasOwn(values, name) ? String(values[name]) : placeholder,
  );
}

export function translatorFor(language: Language): Translate {
  return (key, values) => {
    const text = dictionaries[language][key] ?? key;
    return values ? fillPlaceholders(text, values) : text;
  };
}
