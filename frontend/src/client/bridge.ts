/** The page's whole contact with the window that hosts it. The other side is `src/shell/page_bridge.cpp`. */

import type { BackendEvents } from './records';

declare global {
  interface Window {
    webkit: { messageHandlers: { ipc: { postMessage(call: { command: string; args: string }): Promise<string> } } };
  }
}

/** The host dispatches each back-end event on the window, under its name behind this prefix. */
export const EVENT_PREFIX = 'backend:';

/** Calls a command. Rejects with the back end's message as a plain text. */
export async function invoke<Result>(command: string, args: object = {}): Promise<Result> {
  try {
    return JSON.parse(await window.webkit.messageHandlers.ipc.postMessage({ command, args: JSON.stringify(args) }));
  } catch (failure) {
    throw failure instanceof Error ? failure.message : String(failure);
  }
}

/** Subscribes to a back-end event; the returned function unsubscribes. */
export function listen<Name extends keyof BackendEvents>(
  name: Name,
  handler: (event: { payload: BackendEvents[Name] }) => void,
): () => void {
  const deliver = (event: Event) => handler({ payload: (event as CustomEvent<BackendEvents[Name]>).detail });
  window.addEventListener(EVENT_PREFIX + name, deliver);
  return () => window.removeEventListener(EVENT_PREFIX + name, deliver);
}

/** The address of a local file. The host ignores a query, which can therefore defeat the web view's cache. */
export function assetUrl(path: string): string {
  return `asset://localhost/${encodeURIComponent(path)}`;
}

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export interface DialogOptions {
  title: string;
  filters?: DialogFilter[];
  defaultPath?: string;
  directory?: boolean;
  multiple?: boolean;
}

/** Resolves with null when cancelled, with a list when `multiple` is set, else with one path. */
export function openDialog(options: DialogOptions): Promise<string | string[] | null> {
  return invoke('plugin:dialog|open', { options });
}

/** Resolves with null when cancelled. The user has confirmed replacing the file, should it exist. */
export function saveDialog(options: DialogOptions): Promise<string | null> {
  return invoke('plugin:dialog|save', { options });
}

export type PaperOrientation = 'portrait' | 'landscape';

/**
 * Asks for a printer and prints the page on A4; resolves when that is done or cancelled. `window.print()` would ignore
 * the orientation and the margins.
 */
export function printPage(orientation: PaperOrientation): Promise<null> {
  return invoke('plugin:webview|print', { landscape: orientation === 'landscape' });
}
