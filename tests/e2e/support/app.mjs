// Starts the real program through WebKitWebDriver under the display that run.sh provides, and gives the
// tests a session on it, the program's X window and its exit status.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { openSync, statSync } from 'node:fs';
import { chmod, mkdir, mkdtemp, readdir, readFile, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Capabilities, WebDriver } from 'selenium-webdriver';
import { Executor, HttpClient } from 'selenium-webdriver/http/index.js';

const here = dirname(fileURLToPath(import.meta.url));
export const artifactsDir = resolve(here, '../../../test-artifacts/e2e');

const kDriverBinary = '/usr/bin/WebKitWebDriver';
const kDriverReadyMs = 10_000;
const kSessionMs = 30_000;
const kScriptMs = 15_000;
const kExitMs = 10_000;

// Each start's output (the driver's and the program's stderr) is kept as logs/<test file>-<n>.log.
let startsInThisFile = 0;

export function requiredEnv(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the tests through tests/e2e/run.sh`);
  return value;
}

export function sleep(ms) {
  return new Promise((resolveSleep) => setTimeout(resolveSleep, ms));
}

// Rejects when `promise` has not settled after `ms`: nothing the tests wait for may hang the run.
export function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} took longer than ${ms} ms`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

async function freePort() {
  const server = createServer();
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  server.close();
  await once(server, 'close');
  return port;
}

async function waitForDriver(url) {
  const deadline = Date.now() + kDriverReadyMs;
  while (Date.now() < deadline) {
    try {
      // A driver that takes the connection but does not answer yet must not hold the wait.
      const response = await fetch(`${url}/status`, { signal: AbortSignal.timeout(1000) });
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await sleep(100);
  }
  throw new Error(`WebKitWebDriver did not answer at ${url}`);
}

function isAlive(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

// The processes started with this home's data folder: the program and the web view's own processes,
// which may outlive the program for a moment.
async function processesOf(home) {
  const marker = `XDG_DATA_HOME=${join(home, 'data')}\0`;
  const pids = [];
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry) || Number(entry) === process.pid) continue;
    const environment = await readFile(`/proc/${entry}/environ`, 'utf8').catch(() => '');
    if (environment.includes(marker)) pids.push(Number(entry));
  }
  return pids;
}

// Folders of their own for the program's data, so that no test touches the user's and a test can start
// the program twice on the same data (persistence).
export async function makeHome() {
  const home = await mkdtemp(join(tmpdir(), 'vorelith-e2e-'));
  for (const folder of ['data', 'cache', 'config', 'runtime'])
    await mkdir(join(home, folder), { mode: 0o700 });
  return home;
}

// The driver starts this wrapper, which records the program's process id and exit status.
async function writeWrapper(home, binary) {
  const wrapper = join(home, 'run-vorelith.sh');
  await writeFile(
    wrapper,
    [
      '#!/bin/sh',
      `"${binary}" "$@" &`,
      'child=$!',
      `echo "$child" > "${home}/pid"`,
      'trap \'kill "$child" 2>/dev/null\' TERM INT HUP',
      'wait "$child"',
      'status=$?',
      `echo "$status" > "${home}/status"`,
      'exit "$status"',
      '',
    ].join('\n'),
  );
  await chmod(wrapper, 0o755);
  return wrapper;
}

// The lines after `offset` that say why the page went away: the program's line on its web process's
// end, or a sanitizer's summary of the program's own crash (leak reports aside).
async function reportedEnds(log, offset) {
  const text = (await readFile(log)).subarray(offset).toString('utf8');
  const crash = (line) => line.startsWith('SUMMARY: AddressSanitizer') && !line.includes('leaked');
  return text.split('\n').filter((line) => line.includes(': the web process ') || crash(line));
}

// A copy of this start's output among the artifacts, where a failed run's cause can be read.
async function keepLog(log, offset) {
  const kept = join(
    artifactsDir,
    'logs',
    `${basename(process.argv[1] ?? 'e2e')}-${++startsInThisFile}.log`,
  );
  await mkdir(dirname(kept), { recursive: true });
  await writeFile(kept, (await readFile(log)).subarray(offset));
  return kept;
}

export class App {
  constructor(home, driverProcess, driver, log) {
    this.home = home;
    this.driverProcess = driverProcess;
    this.driver = driver;
    this.log = log;
  }

  async pid() {
    return Number((await readFile(join(this.home, 'pid'), 'utf8')).trim());
  }

  // The program's exit status once it has ended by itself; rejects when it is still running.
  async exitStatus(ms = kExitMs) {
    const deadline = Date.now() + ms;
    while (Date.now() < deadline) {
      try {
        return Number((await readFile(join(this.home, 'status'), 'utf8')).trim());
      } catch {
        await sleep(100);
      }
    }
    throw new Error(`the program was still running after ${ms} ms`);
  }

  async isRunning() {
    return isAlive(await this.pid());
  }

  // Runs `body(done, ...args)` in the page and resolves with what it passes to done.
  executeAsync(body, ...args) {
    return withTimeout(
      this.driver.executeAsyncScript(body, ...args),
      kScriptMs + 1000,
      'an async script',
    );
  }

  // Asks the page's bridge to destroy the window, after this script has answered the driver.
  async destroyWindow() {
    await this.driver.executeScript('setTimeout(() => window.__vorelith.window.destroy(), 100)');
  }

  async screenshot(name) {
    await mkdir(artifactsDir, { recursive: true });
    const png = await withTimeout(this.driver.takeScreenshot(), kScriptMs, 'a screenshot');
    await writeFile(join(artifactsDir, `${name}.png`), png, 'base64');
  }

  async stop() {
    const ended = await readFile(join(this.home, 'status'), 'utf8').then(
      () => true,
      () => false,
    );
    // A session whose program has ended cannot be ended politely: the driver only waits for it.
    if (!ended) await withTimeout(this.driver.quit(), 5000, 'ending the session').catch(() => {});
    if (this.driverProcess.exitCode === null) {
      this.driverProcess.kill('SIGTERM');
      await withTimeout(once(this.driverProcess, 'exit'), 5000, 'stopping the driver').catch(
        () => {},
      );
    }
    const pid = await this.pid().catch(() => null);
    if (pid && isAlive(pid)) process.kill(pid, 'SIGKILL');
    // A later start on the same data must not meet this run's web processes still holding its storage.
    const deadline = Date.now() + kExitMs;
    while (Date.now() < deadline && (await processesOf(this.home)).length > 0) await sleep(100);
    for (const left of await processesOf(this.home)) {
      if (isAlive(left)) process.kill(left, 'SIGKILL');
    }
    // A page or program that died under a test ends that test with "session deleted"; this names why.
    const kept = await keepLog(this.log.path, this.log.offset);
    const ends = await reportedEnds(this.log.path, this.log.offset);
    if (ends.length > 0)
      throw new Error(`the program reported "${ends.join('"; "')}" (its output: ${kept})`);
  }
}

// Starts the program under WebKitWebDriver and waits until its page has loaded.
// `env` adds to or replaces the environment that the program gets.
export async function startApp({ home, env: extraEnv = {} } = {}) {
  const binary = requiredEnv('VORELITH_E2E_BINARY');
  const appHome = home ?? (await makeHome());
  const wrapper = await writeWrapper(appHome, binary);
  const port = await freePort();
  const url = `http://127.0.0.1:${port}`;
  const env = {
    ...process.env,
    GSETTINGS_BACKEND: 'memory',
    HOME: appHome,
    XDG_DATA_HOME: join(appHome, 'data'),
    XDG_CACHE_HOME: join(appHome, 'cache'),
    XDG_CONFIG_HOME: join(appHome, 'config'),
    XDG_RUNTIME_DIR: join(appHome, 'runtime'),
    ...extraEnv,
  };
  // The driver's and the program's output go to a log beside the program's data.
  const logPath = join(appHome, 'output.log');
  const log = openSync(logPath, 'a');
  const logStart = { path: logPath, offset: statSync(logPath).size };
  const driverProcess = spawn(kDriverBinary, [`--port=${port}`], {
    env,
    stdio: ['ignore', log, log],
  });
  try {
    await waitForDriver(url);
    const capabilities = new Capabilities();
    capabilities.set('webkitgtk:browserOptions', { binary: wrapper, args: [] });
    const executor = new Executor(new HttpClient(url));
    const driver = await withTimeout(
      WebDriver.createSession(executor, capabilities),
      kSessionMs,
      'a session',
    );
    await driver.manage().setTimeouts({ script: kScriptMs, pageLoad: kSessionMs, implicit: 0 });
    const app = new App(appHome, driverProcess, driver, logStart);
    await withTimeout(
      (async () => {
        while ((await driver.executeScript('return document.readyState')) !== 'complete')
          await sleep(100);
      })(),
      kSessionMs,
      'loading the page',
    );
    return app;
  } catch (error) {
    driverProcess.kill('SIGTERM');
    const kept = await keepLog(logPath, logStart.offset);
    const ends = await reportedEnds(logPath, logStart.offset);
    if (ends.length > 0)
      error.message += ` (the program reported "${ends.join('"; "')}"; its output: ${kept})`;
    throw error;
  }
}
