import { createContext, use, useLayoutEffect, useMemo, type ReactNode } from 'react';
import { setBackendErrorLanguage } from './backendMessages';
import { formattersFor } from './format';
import { effectiveLanguage, translatorFor } from './languages';

/** The texts and formatters of a language. */
export function i18nFor(language: string | null | undefined) {
  const { code, locale } = effectiveLanguage(language);
  const formatters = formattersFor(locale);
  return { lang: code, locale, t: translatorFor(code, locale, formatters.formatNumber), ...formatters };
}

export type I18n = ReturnType<typeof i18nFor>;

const I18nContext = createContext<I18n | null>(null);

export function I18nProvider({ language, children }: { language: string | null | undefined; children: ReactNode }) {
  const i18n = useMemo(() => i18nFor(language), [language]);
  setBackendErrorLanguage(i18n.lang);
  useLayoutEffect(() => {
    document.documentElement.lang = i18n.lang;
  }, [i18n.lang]);
  return <I18nContext value={i18n}>{children}</I18nContext>;
}

export function useI18n(): I18n {
  const i18n = use(I18nContext);
  if (!i18n) throw new Error('useI18n must be used inside I18nProvider');
  return i18n;
}
