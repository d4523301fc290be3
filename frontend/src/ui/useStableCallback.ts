import { useCallback, useInsertionEffect, useRef, useState } from 'react';

function useNewest<Value>(value: Value) {
  const newest = useRef(value);
  useInsertionEffect(() => {
    newest.current = value;
  });
  return newest;
}

/** A function that never changes and calls the newest `callback`. For events and effects, not for rendering. */
export function useStableCallback<Args extends unknown[], Result>(callback: (...args: Args) => Result) {
  const newest = useNewest(callback);
  return useCallback((...args: Args) => newest.current(...args), [newest]);
}

/** `useStableCallback` for a record of functions with fixed names. The record never changes either. */
export function useStableCallbacks<Callbacks extends Record<string, (...args: never[]) => unknown>>(
  callbacks: Callbacks,
): Callbacks {
  const newest = useNewest(callbacks);
  const forward = (name: string) => [name, (...args: never[]) => newest.current[name]!(...args)];
  const [stable] = useState(() => Object.fromEntries(Object.keys(callbacks).map(forward)));
  return stable;
}
