import { useState } from 'react';
import { useStableCallbacks } from '@/ui/useStableCallback';

const INITIALLY_OPEN = { sidebar: true, filterBar: false, memories: false, details: false };

type Panel = keyof typeof INITIALLY_OPEN;

/** Which panels of the main screen are open. They stay so across views. */
export function usePanels() {
  const [open, setOpen] = useState(INITIALLY_OPEN);
  const actions = useStableCallbacks({
    toggle: (panel: Panel) => setOpen((old) => ({ ...old, [panel]: !old[panel] })),
    close: (panel: Panel) => setOpen((old) => ({ ...old, [panel]: false })),
  });
  return { ...open, ...actions };
}
