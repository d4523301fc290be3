import { waitFor } from '@testing-library/react';
import { expect } from 'vitest';

/** An answer that the test gives when it chooses. */
export function deferred<Value>() {
  let resolve!: (value: Value) => void;
  let reject!: (failure: unknown) => void;
  const promise = new Promise<Value>((onValue, onFailure) => {
    resolve = onValue;
    reject = onFailure;
  });
  return { promise, resolve, reject };
}

/** Waits for a condition, as patiently as the queries of the page do. */
export function until(condition: () => boolean): Promise<void> {
  return waitFor(() => expect(condition()).toBe(true), { interval: 1 });
}
