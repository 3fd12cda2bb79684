// The die-regions picture on the real program: the file that File > Export die regions image… writes,
// drawn in a worker, against the same picture drawn on the page's own thread; and the page answering,
// with its progress toast shown, while the picture of a large power map is made.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { makeHome, sleep, startApp } from './support/app.mjs';
import { chooseFileToSave, chooseMenuItem, dismissToasts, waitForToast } from './support/page.mjs';
import { pngPixels } from './support/png.mjs';
import { openProject, region, saveProject, square, tiledRegions } from './support/projects.mjs';

const exported = 'Die regions image exported';

// How many pixels of two decoded pictures differ, and where the first of them is.
function differingPixels(a, b) {
  assert.deepEqual([a.width, a.height], [b.width, b.height]);
  let count = 0;
  let first = null;
  for (let i = 0; i < a.rgba.length; i += 4) {
    if (a.rgba.readUInt32BE(i) === b.rgba.readUInt32BE(i)) continue;
    count++;
    first ??= { x: (i / 4) % a.width, y: Math.floor(i / 4 / a.width) };
  }
  return { count, first };
}

// Waits until the page, busy for a while once a large project is open, answers scripts at once again.
async function settle(app) {
  const deadline = Date.now() + 60_000;
  for (let quiet = 0; quiet < 10 && Date.now() < deadline;) {
    const start = Date.now();
    await app.driver.executeScript('return 1');
    quiet = Date.now() - start < 100 ? quiet + 1 : 0;
    await sleep(100);
  }
}

// How long each of `count` scripts, one after another, waited for its answer.
async function answerTimes(app, count, script = 'return 1') {
  const times = [];
  for (let k = 0; k < count; k++) {
    const start = Date.now();
    await app.driver.executeScript(script);
    times.push(Date.now() - start);
    await sleep(50);
  }
  return times.sort((a, b) => a - b);
}

// The write of the picture, from the menu through the save dialog to the result toast.
async function exportPicture(app, path) {
  await dismissToasts(app);
  await chooseMenuItem(app, 'File', 'file.exportDieImage');
  await chooseFileToSave(app, path);
}

describe('the die-regions picture', () => {
  let app;
  let home;
  before(async () => {
    home = await makeHome();
    app = await startApp({ home });
  });
  after(async () => app?.stop());

  it("is drawn in a worker as the page's own thread draws it", async () => {
    // Squares of every palette colour in a row, a wireframe one and one with a temperature goal, with
    // their labels: the fills, the outlines, the crosses and the texts all come out alike.
    const regions = Array.from({ length: 8 }, (_, k) =>
      region(k, square(0.004 + 0.0055 * k, 0.02), {
        ...(k === 6 ? { renderMode: 'wireframe', goalMode: 'monitoring' } : {}),
        ...(k === 7 ? { name: 'Core ÄΩ 7' } : {}),
      }),
    );
    const path = join(home, 'picture.vorelith.json');
    await saveProject(path, 'Picture', regions, 100);
    await openProject(app, path, regions.length);

    const picturePath = join(home, 'worker.png');
    await exportPicture(app, picturePath);
    await waitForToast(app, exported, 90_000);
    const drawnByWorker = await app.driver.executeScript(
      "return window.__vorelithTimings.read('picture-draw').length",
    );
    assert.equal(drawnByWorker, 1, 'the worker drew the picture');

    await app.driver.manage().setTimeouts({ script: 60_000 });
    const onPage = await app.driver.executeAsyncScript(
      'window.__vorelithPagePicture().then(arguments[0], (e) => arguments[0]("failed: " + e))',
    );
    assert.match(onPage, /^data:image\/png;base64,/);
    const fromWorker = pngPixels(await readFile(picturePath));
    const fromPage = pngPixels(Buffer.from(onPage.slice(onPage.indexOf(',') + 1), 'base64'));
    assert.deepEqual([fromWorker.width, fromWorker.height], [4800, 4800]);
    const differing = differingPixels(fromWorker, fromPage);
    assert.equal(
      differing.count,
      0,
      `${differing.count} pixels differ, the first at ${JSON.stringify(differing.first)}`,
    );
  });

  it(
    'keeps the page answering while the picture of a large power map is made',
    { timeout: 300_000 },
    async (t) => {
      const regions = tiledRegions();
      const path = join(home, 'large.vorelith.json');
      await saveProject(path, 'Large die', regions, 1000);
      await openProject(app, path, regions.length);
      await settle(app);
      const idle = await answerTimes(app, 20);

      await exportPicture(app, join(home, 'large.png'));
      const asked = Date.now();
      let progressShown = false;
      const answers = [];
      for (;;) {
        const start = Date.now();
        const toasts = await app.driver.executeScript(
          "return [...document.querySelectorAll('[data-sonner-toast]:not([data-e2e-seen])')].map((t) => t.textContent)",
        );
        answers.push(Date.now() - start);
        progressShown ||= toasts.some((text) => text.includes('Exporting picture…'));
        if (toasts.some((text) => text.includes(exported))) break;
        assert.ok(Date.now() - asked < 120_000, 'the picture was written within two minutes');
        await sleep(50);
      }
      assert.ok(progressShown, 'the progress toast showed');
      // The aim is an answer within 200 ms, which the benchmark reports. While the worker draws, a
      // machine shared with many other runs answers the driver's scripts late (the idle page answers
      // at once), so the test asks only that no script waits as long as the seconds for which writing
      // the picture out on the page's thread kept every script waiting.
      const sorted = [...answers].sort((a, b) => a - b);
      const median = (times) => times[Math.floor(times.length / 2)];
      t.diagnostic(
        `${answers.length} scripts while the picture was made: median ${median(sorted)} ms, longest ${sorted.at(-1)} ms; on the idle page median ${median(idle)} ms, longest ${idle.at(-1)} ms`,
      );
      assert.ok(
        answers.length > 5,
        `the page was asked ${answers.length} times while the picture was made`,
      );
      assert.ok(sorted.at(-1) < 2500, `a script waited ${sorted.at(-1)} ms for its answer`);
      const { width, height } = pngPixels(await readFile(join(home, 'large.png')));
      assert.deepEqual([width, height], [4800, 4800]);
    },
  );
});
