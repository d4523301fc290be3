import { setTimeout as sleep } from 'node:timers/promises';

const PATIENCE_MS = 60_000;

const hopeless = new Set<() => string | undefined>();

/** Makes every wait give up at once, saying why, as soon as `reason` answers something. Answers how to undo that. */
export function giveUpWhen(reason: () => string | undefined): () => void {
  hopeless.add(reason);
  return () => hopeless.delete(reason);
}

/** Polls until `probe` gives something truthy, and answers that. A probe that throws is tried again. */
export async function waitFor<T>(what: string, probe: () => T | Promise<T>, everyMs = 50): Promise<NonNullable<T>> {
  const deadline = Date.now() + PATIENCE_MS;
  let cause: unknown;
  while (Date.now() < deadline) {
    try {
      const result = await probe();
      if (result) return result;
    } catch (error) {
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
