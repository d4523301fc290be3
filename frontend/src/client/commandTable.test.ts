import fs from 'node:fs';
import path from 'node:path';
import { expect, test } from 'vitest';
import { commandClient } from './commandClient';
import { dialogs } from './dialogs';
import * as urls from './urls';

const HANDLERS = path.join(import.meta.dirname, '../../../src/commands');

/** Each command of the back end's table with its argument keys. */
function backendCommands() {
  const source = fs
    .readdirSync(HANDLERS)
    .filter((name) => name.endsWith('_commands.cpp'))
    .map((name) => fs.readFileSync(path.join(HANDLERS, name), 'utf8'))
    .join('\n');
  const entries = source.matchAll(/\.(?:quick|query|brief|task|heavy)\(\s*"(\w+)",\s*\{([^}]*)\}/g);
  return Object.fromEntries([...entries].map(([, name, keys]) => [name, (keys!.match(/\w+/g) ?? []).toSorted()]));
}

// The back end ignores a key that it does not know, so a misspelt optional one would go unnoticed.
test('the client sends exactly the commands and keys that the back end reads', async () => {
  const sent: Record<string, string[]> = {};
  const postMessage = async ({ command, args }: { command: string; args: string }) => {
    sent[command] = Object.keys(JSON.parse(args)).toSorted();
    return 'null';
  };
  window.webkit = { messageHandlers: { ipc: { postMessage } } };

  for (const [name, call] of Object.entries(commandClient)) {
    if (!(name in dialogs) && !(name in urls)) await (call as (...args: number[]) => unknown)(1, 1, 1, 1, 1);
  }
  expect(sent).toEqual(backendCommands());
});
