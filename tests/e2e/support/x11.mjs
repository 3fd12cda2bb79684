// The program's X window as the window system sees it.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

import { requiredEnv, sleep } from './app.mjs';

const run = promisify(execFile);

async function text(command, args) {
  const { stdout } = await run(command, args, { timeout: 10_000 });
  return stdout;
}

// The visible window of process `pid` whose title is `title`.
export async function findWindow(pid, title = 'Vorelith', ms = 10_000) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    const ids = await text('xdotool', [
      'search',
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
