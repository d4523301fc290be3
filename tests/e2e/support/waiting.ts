import { setTimeout as sleep } from 'node:timers/promises';

const PATIENCE_MS = 60_000;

/** How long one call to the window or the desktop may take, unless it is a script that may take longer. */
export const CALL_PATIENCE_MS = 45_000;

/** A call to the window or the desktop that never answered. A wait does not try it again: it names it at once. */
export class NoAnswer extends Error {
  constructor(what: string, patienceMs = CALL_PATIENCE_MS) {
    super(`${what} gave no answer in ${patienceMs / 1000} s`);
  }
}

/** Answers what `call` gives, or rejects with a `NoAnswer` that names `what` once it has taken too long. */
export async function answerWithin<T>(what: string, call: Promise<T>, patienceMs = CALL_PATIENCE_MS): Promise<T> {
  // Made now, so that its stack leads to the test's line rather than to a timer.
  const unanswered = new NoAnswer(what, patienceMs);
  let timer: NodeJS.Timeout | undefined;
  const silence = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(unanswered), patienceMs);
  });
  try {
    return await Promise.race([call, silence]);
  } finally {
    clearTimeout(timer);
  }
}

const hopeless = new Set<() => string | undefined>();

/** Makes every wait give up at once, saying why, as soon as `reason` answers something. Answers how to undo that. */
export function giveUpWhen(reason: () => string | undefined): () => void {
  hopeless.add(reason);
  return () => hopeless.delete(reason);
}

/** Polls until `probe` gives something truthy, and answers that. A probe that throws is tried again, unless no answer came. */
export async function waitFor<T>(what: string, probe: () => T | Promise<T>, everyMs = 50): Promise<NonNullable<T>> {
  const deadline = Date.now() + PATIENCE_MS;
  let cause: unknown;
  while (Date.now() < deadline) {
    try {
      const result = await probe();
      if (result) return result;
    } catch (error) {
      if (error instanceof NoAnswer) throw new Error(`Gave up waiting for ${what}: ${error.message}`, { cause: error });
      cause = error;
    }
    for (const reason of hopeless) {
      const why = reason();
      if (why) throw new Error(`Gave up waiting for ${what}: ${why}`, { cause });
    }
    await sleep(everyMs);
  }
  throw new Error(`Gave up waiting for ${what}`, { cause });
}
