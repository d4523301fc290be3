import { Globe } from 'lucide-react';
import { useState } from 'react';
import { useI18n } from '@/i18n/I18nProvider';
import { supportedLanguages } from '@/i18n/languages';
import { Button } from '@/ui/Button';
import { Menu, MenuItem } from '@/ui/Menu';
import { useOutsidePress } from '@/ui/useOutsidePress';
import { useShell } from '../ShellContext';

export function LanguageMenu() {
  const { t, lang } = useI18n();
  const { applySettings } = useShell();
  const [open, setOpen] = useState(false);
  const area = useOutsidePress(open, () => setOpen(false));

  function choose(language: string) {
    setOpen(false);
    applySettings((settings) => ({ ...settings, language }));
  }

  return (
    <div ref={area} className="relative flex">
      <Button
        variant="ghost"
        size="sm"
        tone={open && 'indigo'}
        icon={Globe}
        title={t('settings.language')}
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        {lang.toUpperCase()}
      </Button>
      {open && (
        <Menu className="absolute top-full right-0 z-50 mt-2 w-44">
          {supportedLanguages.map(({ code, label }) => (
            <MenuItem key={code} current={code === lang} detail={code.toUpperCase()} onClick={() => choose(code)}>
              {label}
            </MenuItem>
          ))}
        </Menu>
      )}
    </div>
  );
}
