// Watches what the program's window shows on the screen from the moment it appears, frame by frame, to
// see what the user sees before the page is ready.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';

import { requiredEnv, sleep } from './app.mjs';

const run = promisify(execFile);

async function visibleWindow(title) {
  const { stdout } = await run('xdotool', ['search', '--onlyvisible', '--name', `^${title}$`], {
    timeout: 5000,
  }).catch(() => ({ stdout: '' }));
  return stdout.split('\n').find(Boolean) ?? null;
}

// Share of the window's pixels within 2 per channel of one of the colours [r, g, b], from every seventh
// pixel.
async function shareOf(window, colours) {
  const { stdout } = await run(requiredEnv('VORELITH_E2E_GRAB_WINDOW'), [window], {
    encoding: 'buffer',
    timeout: 10_000,
    maxBuffer: 64 * 1024 * 1024,
  });
  const header = /^P6\n(\d+) (\d+)\n255\n/.exec(stdout.subarray(0, 32).toString('latin1'));
  const pixels = stdout.subarray(header[0].length);
  let matching = 0;
  let counted = 0;
  for (let i = 0; i + 2 < pixels.length; i += 3 * 7) {
    counted++;
    const near = colours.some(
      ([r, g, b]) =>
        Math.abs(pixels[i] - r) <= 2 &&
        Math.abs(pixels[i + 1] - g) <= 2 &&
        Math.abs(pixels[i + 2] - b) <= 2,
    );
    if (near) matching++;
  }
  return matching / counted;
}

// Starts grabbing the window titled `title` as soon as it shows, measuring in each frame the share of
// pixels in any of the `colours`; `stop()` ends the watch and gives the shares in the order grabbed.
// Only one program may run on the display: the window is found by its title alone.
export function watchWindowFrames(colours, title = 'Vorelith') {
  let watching = true;
  const shares = [];
  const done = (async () => {
    let window = null;
    while (watching) {
      window ??= await visibleWindow(title);
      if (window === null) {
        await sleep(20);
        continue;
      }
      // A window that went away between the search and the grab has nothing to show; the next search
      // finds the one that shows now.
      const share = await shareOf(window, colours).catch(() => null);
      if (share === null) window = null;
      else shares.push(share);
    }
  })();
  return {
    async stop() {
      watching = false;
      await done;
      return shares;
    },
  };
}
