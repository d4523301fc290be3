/** The back end speaks German. What no table knows is shown as it came. */

import { en, type MessageTables } from './backend/en';
import { es } from './backend/es';
import { fr } from './backend/fr';
import { it } from './backend/it';
import { nl } from './backend/nl';
import { DRIVE_LABEL_PATTERNS, MESSAGE_PATTERNS, type ForeignLanguage, type Pattern } from './backend/patterns';
import { fillPlaceholders, type Language } from './languages';

const SEPARATOR = ': ';

const TABLES: Record<ForeignLanguage, MessageTables> = { en, es, fr, it, nl };

let backendErrorLanguage: Language = 'de';

/** For `I18nProvider` alone. */
export function setBackendErrorLanguage(language: Language) {
  backendErrorLanguage = language;
}

function lookUp(table: Record<string, string>, german: string): string | undefined {
  return Object.hasOwn(table, german) ? table[german] : undefined;
}

function byPattern(
  patterns: Pattern[],
  text: string,
  language: ForeignLanguage,
  unknown: string[] = [],
): string | undefined {
  for (const pattern of patterns) {
    const match = pattern.german.exec(text);
    if (!match) continue;
    const cause = pattern.cause ? translate(match[2] ?? '', language, unknown) : match[2];
    return fillPlaceholders(pattern[language], { 1: match[1] ?? '', 2: cause ?? '', 3: match[3] ?? '' });
  }
  return undefined;
}

function byPrefix(text: string, language: ForeignLanguage, unknown: string[]): string | undefined {
  const split = text.indexOf(SEPARATOR);
  const prefix = split > 0 ? lookUp(TABLES[language].prefixes, text.slice(0, split)) : undefined;
  return prefix && prefix + SEPARATOR + translate(text.slice(split + SEPARATOR.length), language, unknown);
}

/** Notes in `unknown` each part that no table knows. */
function translate(text: string, language: ForeignLanguage, unknown: string[]): string {
  const known =
    lookUp(TABLES[language].exact, text) ??
    byPattern(MESSAGE_PATTERNS, text, language, unknown) ??
    byPrefix(text, language, unknown);
  if (known !== undefined) return known;
  if (text) unknown.push(text);
  return text;
}

export function translateBackendError(message: unknown, language = backendErrorLanguage): string {
  const text = String(message ?? '');
  return language === 'de' ? text : translate(text, language, []);
}

/** The parts of a message that no table knows, and that are shown as they came. */
export function untranslatedParts(message: string, language: ForeignLanguage): string[] {
  const unknown: string[] = [];
  translate(message, language, unknown);
  return unknown;
}

/** An item's failure may begin with the item's name, which no table knows. */
function translateFailure(message: string): string {
  const whole = translateBackendError(message);
  const split = message.indexOf(SEPARATOR);
  if (whole !== message || split < 0) return whole;
  return message.slice(0, split) + SEPARATOR + translateBackendError(message.slice(split + SEPARATOR.length));
}

/** The failures of single items within one answer, as one line. */
export function translateFailures(messages: readonly string[]): string {
  return messages.map(translateFailure).join(' · ');
}

export function translateDriveLabel(label: string, language = backendErrorLanguage): string {
  return language === 'de' ? label : (byPattern(DRIVE_LABEL_PATTERNS, label, language) ?? label);
}
