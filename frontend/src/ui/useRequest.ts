import { useCallback, useRef, useState } from 'react';

/** The state of a dialog's request: whether it runs, and the text of its failure. */
export function useRequest() {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const running = useRef(false);

  /** Clears the error and runs `work`, unless a request runs already. What `work` throws becomes the error. */
  const run = useCallback(async (work: () => Promise<unknown>) => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    setError(null);
    try {
      await work();
    } catch (failure) {
      setError(String(failure));
    } finally {
      running.current = false;
      setBusy(false);
    }
  }, []);

  return { busy, error, setError, run };
}

/** For `.catch()`, where a failure is dropped on purpose. */
export function ignoreFailure() {}
