import type { ChildProcess } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { Builder, By, WebDriver, type Locator, type WebElement } from 'selenium-webdriver';
import type { Command } from 'selenium-webdriver/lib/command';
import { Desktop, endGroup } from './desktop';
import { answerWithin, CALL_PATIENCE_MS, giveUpWhen, waitFor } from './waiting';

export const PROGRAM = new URL('../../../build/release/framegrove', import.meta.url).pathname;

/** How the program's log begins the line that says its page's process has gone. */
const PAGE_ENDED = "The page's process has ended unexpectedly";

async function freePort(): Promise<number> {
  const server = net.createServer().listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address() as net.AddressInfo;
  await once(server.close(), 'close');
  return port;
}

/** A driver whose calls each name themselves when the program never answers them, instead of eating the test's time. */
class ImpatientDriver extends WebDriver {
  /** WebDriver's own limit for a script, which a test may raise. A page that hangs does not keep to it. */
  private scriptMs = 30_000;

  override execute(command: Command) {
    const name = command.getName();
    if (name === 'setTimeout') this.scriptMs = command.getParameter('script') ?? this.scriptMs;
    // Longer than a script's own limit, so that WebDriver's reason comes first where it has one.
    const patienceMs = name === 'executeScript' ? Math.max(CALL_PATIENCE_MS, this.scriptMs + 15_000) : CALL_PATIENCE_MS;
    return answerWithin(`WebDriver's ${name}`, super.execute(command), patienceMs);
  }
}

const xpathText = (text: string) => `concat('', '${text.replaceAll("'", `', "'", '`)}')`;

/** The innermost elements whose whole text, title or accessible name is `text`. */
export function byText(text: string): Locator {
  const hasText = `normalize-space(.)=${xpathText(text)}`;
  return By.xpath(
    `//body//*[(${hasText} and not(*[${hasText}])) or @title=${xpathText(text)} or @aria-label=${xpathText(text)}]`,
  );
}

export interface WindowOptions {
  /** Runs before the program starts, to put files into the folder. */
  prepare?: (app: AppWindow) => void | Promise<void>;
  env?: NodeJS.ProcessEnv;
}

/** The real program in its real window, on a desktop and a data folder of its own. */
export class AppWindow {
  /** The test's own folder, which is also the program's home. It is removed on `close`. */
  readonly folder = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'framegrove-e2e-')));
  readonly dataFolder = path.join(this.folder, 'data');
  desktop!: Desktop;
  driver!: WebDriver;
  private server?: ChildProcess;
  private windowId = '';
  private stopGivingUp?: () => void;

  static async open({ prepare, env }: WindowOptions = {}): Promise<AppWindow> {
    const app = new AppWindow();
    try {
      app.desktop = await Desktop.start(app.folder, { TOLVEK_DATA_DIR: app.dataFolder, ...env });
      await prepare?.(app);
      await app.start();
      return app;
    } catch (error) {
      await app.close();
      throw error;
    }
  }

  async start() {
    const port = await freePort();
    const server = `http://127.0.0.1:${port}`;
    const log = process.env.FRAMEGROVE_E2E_LOG ? 'inherit' : 'ignore';
    // The driver hands its standard error on to the program, which tells there when its page's process has died.
    this.server = this.desktop.launch('WebKitWebDriver', [`--port=${port}`], ['ignore', log, 'pipe']);
    this.watchForPageCrash(this.server);
    await waitFor('WebKitWebDriver', () => fetch(`${server}/status`));
    const driver = await new Builder()
      .usingServer(server)
      .withCapabilities({
        browserName: 'framegrove',
        'webkitgtk:browserOptions': { binary: PROGRAM, args: ['--automation'] },
      })
      .build();
    this.driver = new ImpatientDriver(driver.getSession(), driver.getExecutor());
    await this.find('#root > *');
    this.windowId = await waitFor('the window', () => this.desktop.xdotool('getactivewindow'));
  }

  async quit() {
    this.stopGivingUp?.();
    if (this.server) await endGroup(this.server);
  }

  /** WebDriver only says that its session is gone, so a wait would end with that a minute later, after any crash. */
  private watchForPageCrash(server: ChildProcess) {
    let ended: string | undefined;
    this.stopGivingUp?.();
    this.stopGivingUp = giveUpWhen(() => ended && `the program's log says "${ended}"`);
    readline.createInterface({ input: server.stderr! }).on('line', (line) => {
      if (process.env.FRAMEGROVE_E2E_LOG) process.stderr.write(`${line}\n`);
      if (line.startsWith(PAGE_ENDED)) ended ??= line;
    });
  }

  async restart() {
    await this.quit();
    await this.start();
  }

  async close() {
    await this.desktop?.stop();
    fs.rmSync(this.folder, { recursive: true, force: true, maxRetries: 5 });
  }

  /** Runs a function in the page and waits for its result. It cannot see variables of the test, only `args`. */
  evaluate<Args extends unknown[], Result>(script: (...args: Args) => Result, ...args: Args): Promise<Awaited<Result>> {
    return this.driver.executeScript(script, ...args);
  }

  /** Calls a command as the page would. Rejects with an error that holds the back end's message. */
  async invoke<Result = unknown>(command: string, args: object = {}): Promise<Result> {
    const answer = await this.evaluate(
      (call) =>
        window.webkit.messageHandlers.ipc.postMessage(call).then(
          (json) => ({ ok: true, text: json }),
          (error: Error) => ({ ok: false, text: error.message }),
        ),
      { command, args: JSON.stringify(args) },
    );
    if (!answer.ok) throw new Error(answer.text);
    return JSON.parse(answer.text);
  }

  /** The elements that match now. A text is a CSS selector. */
  findAll(target: string | Locator): Promise<WebElement[]> {
    return this.driver.findElements(typeof target === 'string' ? By.css(target) : target);
  }

  /** Waits for a match. Of several it takes the last, which is the one in the topmost layer. */
  find(target: string | Locator): Promise<WebElement> {
    return waitFor(String(target), async () => (await this.findAll(target)).at(-1));
  }

  async waitUntilGone(target: string | Locator) {
    await waitFor(`the end of ${target}`, async () => (await this.findAll(target)).length === 0);
  }

  /** Waits until the last match is there, enabled and uncovered, and clicks it. */
  async click(target: string | Locator) {
    await waitFor(`a click on ${target}`, async () => {
      const element = (await this.findAll(target)).at(-1);
      if (!element || (await this.driver.executeScript('return !!arguments[0].closest(":disabled")', element)))
        return false;
      // The driver does not scroll a panel to reach what lies in it.
      await this.driver.executeScript('arguments[0].scrollIntoView({ block: "nearest" })', element);
      await element.click();
      return true;
    });
  }

  /** Sends keys, such as `Key.ESCAPE`, to whatever has the focus. */
  press(...keys: string[]) {
    return this.driver
      .actions()
      .sendKeys(...keys)
      .perform();
  }

  /** Drags with the real pointer: WebDriver's own starts no native drag and drop. */
  async dragAndDrop(source: string | Locator, target: string | Locator) {
    const from = await (await this.find(source)).getRect();
    const to = await (await this.find(target)).getRect();
    const moveTo = async ({ x, y, height }: typeof from, nudge: number) => {
      const point = [x + 10 + nudge, y + height / 2].map(Math.round);
      // GTK and WebKit agree on a drag by messages, and nothing shows when they have.
      await this.desktop.xdotool('mousemove', '--window', this.windowId, ...point, 'sleep', 0.25);
    };
    await moveTo(from, 0);
    await this.desktop.xdotool('mousedown', 1);
    for (const nudge of [10, 20]) await moveTo(from, nudge);
    for (const nudge of [0, 2, 4, 6]) await moveTo(to, nudge);
    await this.desktop.xdotool('mouseup', 1);
  }

  /** Turns the real wheel away from the user, with the pointer at this point of the page. */
  async turnWheel(x: number, y: number, notches: number) {
    await this.desktop.xdotool('mousemove', '--window', this.windowId, x, y, 'click', '--repeat', notches, 4);
  }

  async resize(width: number, height: number) {
    await this.desktop.xdotool('windowsize', this.windowId, width, height);
    await waitFor('the new size', () => this.evaluate((w, h) => innerWidth === w && innerHeight === h, width, height));
  }

  /** Waits until a native dialog other than `except` has the focus, and answers its X window. */
  nativeDialog(except = ''): Promise<string> {
    return waitFor('a native dialog', async () => {
      const active = await this.desktop.xdotool('getactivewindow');
      return active !== this.windowId && active !== except ? active : undefined;
    });
  }

  /** Types a path into the native chooser that is opening, and accepts it. Answers the chooser's X window. */
  async chooseInDialog(chosen: string): Promise<string> {
    const chooser = await this.nativeDialog();
    await this.desktop.xdotool('key', 'ctrl+l', 'ctrl+a');
    // Once it has read a folder, however late, the chooser appends what all its entries begin with. It reads
    // "folder/x/." as the entry "." of the folder, which is the folder itself and leaves nothing to append.
    const isFolder = fs.statSync(chosen, { throwIfNoEntry: false })?.isDirectory();
    await this.desktop.xdotool('type', '--delay', 0, isFolder ? `${path.resolve(chosen)}/x/.` : chosen);
    // Drops what the chooser has completed on its own.
    await this.desktop.xdotool('key', 'Delete');
    // The chooser ignores Return until it has looked the path up, and nothing shows when that is.
    await waitFor('the chooser to accept', async () => {
      if (!(await this.hasFocus(chooser))) return true;
      await this.desktop.xdotool('key', 'Return', 'sleep', 1);
      return !(await this.hasFocus(chooser));
    });
    return chooser;
  }

  /** Answers the native box of `confirm`, or the question of the chooser `above`. */
  async answerConfirm(ok: boolean, above?: string) {
    const box = await this.nativeDialog(above);
    await this.desktop.xdotool('key', ok ? 'alt+o' : 'Escape');
    await waitFor('the box to close', async () => !(await this.hasFocus(box)));
  }

  /** Saves a picture of the page into the folder that `FRAMEGROVE_SCREENSHOTS` names, if it is set. */
  async screenshot(name: string) {
    const folder = process.env.FRAMEGROVE_SCREENSHOTS;
    if (!folder) return;
    fs.mkdirSync(folder, { recursive: true });
    fs.writeFileSync(path.join(folder, `${name}.png`), await this.driver.takeScreenshot(), 'base64');
  }

  /** Saves the page in the dark theme, then in the light one, each once its transitions have ended. */
  async screenshotBothThemes(name: string) {
    for (const theme of ['dark', 'light']) {
      await this.evaluate(async (dark) => {
        document.documentElement.classList.toggle('dark', dark);
        await Promise.allSettled(
          document.getAnimations().flatMap((one) => (one instanceof CSSTransition ? one.finished : [])),
        );
      }, theme === 'dark');
      await this.screenshot(`${name}-${theme}`);
    }
  }

  private async hasFocus(xWindow: string) {
    return (await this.desktop.xdotool('getactivewindow').catch(() => '')) === xWindow;
  }
}
