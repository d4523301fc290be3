import { useEffect } from 'react';
import { commandClient } from '@/client/commandClient';

export function AppRoot() {
  useEffect(() => {
    commandClient
      .getSettings()
      .then(({ theme }) => document.documentElement.classList.toggle('dark', theme === 'dark'), console.error);
  }, []);

  return (
    <main className="studio-canvas flex h-full items-center justify-center text-xl font-semibold">
      Tolvek frameGrove
    </main>
  );
}
