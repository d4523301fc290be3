import { execFile, spawn, type ChildProcess, type StdioOptions } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import type { Readable } from 'node:stream';
import { promisify } from 'node:util';
import { CALL_PATIENCE_MS, NoAnswer, waitFor } from './waiting';

const run = promisify(execFile);

const WIDTH = 1600;
const HEIGHT = 1000;

/** A display of its own with a window manager, and a home folder that keeps the program away from the user's. */
export class Desktop {
  private readonly groups: ChildProcess[] = [];
  readonly env: NodeJS.ProcessEnv;

  private constructor(home: string, env: NodeJS.ProcessEnv) {
    const inherited = Object.entries(process.env).filter(
      ([name]) => !/^(XDG_|WAYLAND_|LC_|LANGUAGE|TOLVEK_)/.test(name),
    );
    this.env = {
      ...Object.fromEntries(inherited),
      HOME: home,
      LANG: 'C.UTF-8',
      TZ: 'UTC',
      GDK_BACKEND: 'x11',
      GSETTINGS_BACKEND: 'memory',
      DBUS_SESSION_BUS_ADDRESS: 'disabled:',
      NO_AT_BRIDGE: '1',
      // GStreamer takes seconds to list its plug-ins, and would do so in every new home.
      GST_REGISTRY: new URL('../../../build/gstreamer-registry.bin', import.meta.url).pathname,
      ...env,
    };
  }

  static async start(home: string, env: NodeJS.ProcessEnv = {}): Promise<Desktop> {
    const desktop = new Desktop(home, env);
    const server = desktop.launch(
      'Xvfb',
      ['-displayfd', '1', '-screen', '0', `${WIDTH}x${HEIGHT}x24`, '-fbdir', home, '-nolisten', 'tcp', '-noreset'],
      ['ignore', 'pipe', 'ignore'],
    );
    const [display] = await once(server.stdout as Readable, 'data');
    desktop.env.DISPLAY = `:${String(display).trim()}`;

    desktop.launch('openbox', []);
    await waitFor('the window manager', () => desktop.xdotool('get_num_desktops'));
    return desktop;
  }

  /** Starts a program in a process group of its own, which ends with the desktop at the latest. */
  launch(program: string, args: string[], stdio: StdioOptions = 'ignore'): ChildProcess {
    const child = spawn(program, args, { env: this.env, stdio, detached: true });
    this.groups.push(child);
    return child;
  }

  async xdotool(...args: (string | number)[]): Promise<string> {
    try {
      return (await run('xdotool', args.map(String), { env: this.env, timeout: CALL_PATIENCE_MS })).stdout.trim();
    } catch (error) {
      if ((error as { killed?: boolean }).killed) throw new NoAnswer(`xdotool ${args.join(' ')}`);
      throw error;
    }
  }

  /** One line of the screen as it is now, four bytes a pixel: blue, green, red and one unused. */
  screenLine(line: number): Buffer {
    const pixels = Buffer.alloc(WIDTH * 4);
    const screen = fs.openSync(`${this.env.HOME}/Xvfb_screen0`, 'r');
    fs.readSync(screen, pixels, { position: fs.fstatSync(screen).size - (HEIGHT - line) * pixels.length });
    fs.closeSync(screen);
    return pixels;
  }

  async stop() {
    for (const child of this.groups.splice(0).reverse()) await endGroup(child);
  }
}

/** Asks a program's group to end, waits for the program, and then kills what is left of the group. */
export async function endGroup(child: ChildProcess) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = once(child, 'exit');
  signalGroup(child, 'SIGTERM');
  const impatience = setTimeout(() => signalGroup(child, 'SIGKILL'), 10_000);
  await exited;
  clearTimeout(impatience);
  signalGroup(child, 'SIGKILL');
}

function signalGroup(child: ChildProcess, signal: NodeJS.Signals) {
  try {
    process.kill(-child.pid!, signal);
  } catch {
    // The group is empty already.
  }
}
