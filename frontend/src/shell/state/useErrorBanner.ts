import { useState } from 'react';
import { useStableCallbacks } from '@/ui/useStableCallback';

export type ReportError = (failure: unknown) => void;

/** The one error text under the header. It stays until it is closed or replaced. */
export function useErrorBanner() {
  const [errorBanner, setErrorBanner] = useState<string | null>(null);
  const actions = useStableCallbacks({
    reportError: (failure: unknown) => setErrorBanner(String(failure)),
    clearError: () => setErrorBanner(null),
  });
  return { errorBanner, ...actions };
}
