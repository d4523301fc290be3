import { de } from './dictionaries/de';
import { en, type CountedKey, type Dictionary, type TextKey } from './dictionaries/en';
import { es } from './dictionaries/es';
import { fr } from './dictionaries/fr';
import { it } from './dictionaries/it';
import { nl } from './dictionaries/nl';
import { pluralForm } from './plurals';

export type { CountedKey, TextKey };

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

export const dictionaries: Record<Language, Dictionary<'other'>> = { en, de, es, fr, it, nl };

/** The entry of `code` if it is a supported language, else English. */
export function effectiveLanguage(code: string | null | undefined) {
  return supportedLanguages.find((entry) => entry.code === code) ?? supportedLanguages[0];
}

export type TextValues = Record<string, string | number>;

/** A text; a text with a count takes the form for `count`, which also fills `{count}` unless `values` do. */
export interface Translate {
  (key: TextKey, values?: TextValues): string;
  (key: CountedKey, count: number, values?: TextValues): string;
}

/** Fills each `{name}` in one pass, so that a value is never read as a placeholder or a replacement pattern. */
export function fillPlaceholders(text: string, values: TextValues): string {
  return text.replace(/\{(\w+)\}/g, (placeholder, name: string) =>
    Object.hasOwn(values, name) ? String(values[name]) : placeholder,
  );
}

export function translatorFor(language: Language, locale: string, formatNumber: (value: number) => string): Translate {
  const texts = dictionaries[language];
  let rules: Intl.PluralRules | undefined;
  return (key: TextKey | CountedKey, countOrValues?: number | TextValues, counted?: TextValues) => {
    const text = texts[key] ?? key;
    if (typeof text === 'string') {
      const values = countOrValues as TextValues | undefined;
      return values ? fillPlaceholders(text, values) : text;
    }
    const count = countOrValues as number;
    const form = pluralForm((rules ??= new Intl.PluralRules(locale)), text, count);
    return fillPlaceholders(form, counted && 'count' in counted ? counted : { count: formatNumber(count), ...counted });
  };
}
