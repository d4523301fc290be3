import { useLayoutEffect, useState } from 'react';
import { I18nProvider } from '@/i18n/I18nProvider';
import { AppShell } from './AppShell';
import { DEFAULT_SETTINGS, withLocalTheme } from './state/useSettings';

/** Holds the settings, and makes the language and the theme follow them. */
export function AppRoot() {
  const [settings, setSettings] = useState(() => withLocalTheme(DEFAULT_SETTINGS));

  useLayoutEffect(() => {
    document.documentElement.classList.toggle('dark', settings.theme === 'dark');
  }, [settings.theme]);

  return (
    <I18nProvider language={settings.language}>
      <AppShell settings={settings} setSettings={setSettings} />
    </I18nProvider>
  );
}
