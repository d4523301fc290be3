import { act } from '@testing-library/react';
import { EVENT_PREFIX } from '@/client/bridge';
import type { BackendEvents } from '@/client/records';

/** Answers one command, at once or through a promise. What it throws becomes the command's failure. */
type Handler = (args: never) => unknown;

/** Stands in for the host beneath the bridge, so that tests run the real client. */
export function fakeBackend(handlers: Record<string, Handler> = {}) {
  const calls: { command: string; args: unknown }[] = [];

  async function postMessage({ command, args }: { command: string; args: string }) {
    const parsed = JSON.parse(args);
    calls.push({ command, args: parsed });
    const handler = handlers[command];
    if (!handler) throw new Error(`Command ${command} not found`);
    return JSON.stringify((await handler(parsed as never)) ?? null);
  }
  window.webkit = { messageHandlers: { ipc: { postMessage } } };

  return {
    handlers,
    /** The arguments of every call of `command` so far. */
    callsOf: (command: string) => calls.filter((call) => call.command === command).map((call) => call.args),
    emit<Name extends keyof BackendEvents>(name: Name, payload: BackendEvents[Name]) {
      act(() => void window.dispatchEvent(new CustomEvent(EVENT_PREFIX + name, { detail: payload })));
    },
  };
}
