import { useEffect, useState } from 'react';

type Request<Value> = () => Promise<Value>;

interface Outcome<Value> {
  request?: Request<Value>;
  value?: Value;
  error?: string;
}

/**
 * Runs `request` whenever it changes (so it must be memoised) or `refreshKey` does; null asks for nothing. Answers to
 * older requests are dropped. The last outcome stays until the next arrives; `loading` says that it is another
 * request's.
 */
export function useAnswer<Value>(request: Request<Value> | null, refreshKey?: unknown) {
  const [outcome, setOutcome] = useState<Outcome<Value>>({});

  useEffect(() => {
    if (!request) return;
    let current = true;
    request().then(
      (value) => current && setOutcome({ request, value }),
      (failure) => current && setOutcome({ request, error: String(failure) }),
    );
    return () => {
      current = false;
    };
  }, [request, refreshKey]);

  return { value: outcome.value, error: outcome.error, loading: request !== null && outcome.request !== request };
}
