// The program's X window as the window system sees it.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

import { requiredEnv, sleep } from './app.mjs';

const run = promisify(execFile);

async function text(command, args) {
  const { stdout } = await run(command, args, { timeout: 10_000 });
  return stdout;
}

// The first visible window that xdotool's search finds, polled until `ms` have passed. `match` is
// '--any' (the process's windows or those titled `title`) or '--all' (the process's windows titled so).
async function searchWindow(match, pid, title, ms) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    const ids = await text('xdotool', [
      'search',
      match,
      '--onlyvisible',
      '--pid',
      String(pid),
      '--name',
      `^${title}$`,
    ]).catch(() => '');
    const id = ids.split('\n').find(Boolean);
    if (id) return Number(id);
    await sleep(100);
  }
  throw new Error(`no visible window "${title}" of process ${pid}`);
}

// A visible window of process `pid`, or one titled `title`: while a dialog is on its way this gives the
// main window, whose keys go to the dialog once it is up.
export const findWindow = (pid, title = 'Vorelith', ms = 10_000) =>
  searchWindow('--any', pid, title, ms);

// Waits until process `pid` shows a window titled exactly `title`, such as a dialog that opens only
// after a long piece of work.
export const waitForWindowTitled = (pid, title, ms = 60_000) => searchWindow('--all', pid, title, ms);

export async function geometry(window) {
  const info = await text('xwininfo', ['-id', String(window)]);
  const field = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)[1]);
  return {
    x: field('Absolute upper-left X'),
    y: field('Absolute upper-left Y'),
    width: field('Width'),
    height: field('Height'),
  };
}

export async function screenSize() {
  const info = await text('xdpyinfo', []);
  const [, width, height] = /dimensions:\s+(\d+)x(\d+) pixels/.exec(info);
  return { width: Number(width), height: Number(height) };
}

// One property as xprop prints it; `format` such as '32c' prints the raw numbers instead of a picture.
export function property(window, name, format) {
  return text('xprop', ['-id', String(window), ...(format ? ['-notype', format] : []), name]);
}

// What a window manager sends for its close button or Alt+F4.
export async function sendCloseRequest(window) {
  await run(requiredEnv('VORELITH_E2E_SEND_DELETE'), [String(window)], { timeout: 10_000 });
}

export async function xdotool(...args) {
  return text('xdotool', args.map(String));
}

// Wheel steps through the X server, where the web view takes them as from a mouse: the pointer is put
// at page positions, found by moving it once and reading where the page saw it.
export async function pageWheel(app) {
  const window = await findWindow(await app.pid());
  await app.driver.executeScript(
    "window.__lastPointer = null; window.addEventListener('mousemove', (e) => { window.__lastPointer = { x: e.clientX, y: e.clientY }; }, { capture: true, passive: true });",
  );
  let offset = null;
  for (let tries = 0; !offset && tries < 20; tries++) {
    const probe = { x: 400 + tries, y: 300 };
    await app.driver.executeScript('window.__lastPointer = null');
    await xdotool('mousemove', '--window', window, probe.x, probe.y);
    await sleep(200);
    const seen = await app.driver.executeScript('return window.__lastPointer');
    if (seen) offset = { x: probe.x - seen.x, y: probe.y - seen.y };
  }
  if (!offset) throw new Error('the page saw no pointer moved through the X server');
  return {
    moveTo: ({ x, y }) =>
      xdotool('mousemove', '--window', window, Math.round(x + offset.x), Math.round(y + offset.y)),
    step: (direction) => xdotool('click', direction === 'in' ? 4 : 5),
  };
}
