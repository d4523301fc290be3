import { render } from '@testing-library/react';
import type { ReactElement, ReactNode } from 'react';
import { I18nProvider } from '@/i18n/I18nProvider';

/** Renders a component that needs the language context. */
export function renderWithI18n(element: ReactElement, language = 'en') {
  const wrapper = ({ children }: { children: ReactNode }) => (
    <I18nProvider language={language}>{children}</I18nProvider>
  );
  return render(element, { wrapper });
}
