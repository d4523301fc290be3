import { useCallback, useInsertionEffect, useRef } from 'react';

/** A function that never changes and calls the newest `callback`. For events and effects, not for rendering. */
export function useStableCallback<Args extends unknown[], Result>(callback: (...args: Args) => Result) {
  const newest = useRef(callback);
  useInsertionEffect(() => {
    newest.current = callback;
  });
  return useCallback((...args: Args) => newest.current(...args), []);
}
