// Captures the help pictures that show the program itself: the Align section of the properties panel
// ("align_objects.png", 454 x 152, in a properties panel widened to that width) and the drawing tool bar ("quick_toolbar.png"). Not part of the test
// run; redraw them with:
//   tests/e2e/run.sh build/debug/vorelith tools/help-pictures.capture.mjs
// The pictures are cut out of a screenshot with the page's own canvas and written to
// frontend/public/help/.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';

import { Key } from 'selenium-webdriver';

import { sleep, startApp, withTimeout } from '../support/app.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const helpDir = resolve(here, '../../../frontend/public/help');
const kAlignSize = [454, 152];

async function waitInPage(app, probe, what, ...args) {
  return withTimeout(
    (async () => {
      for (;;) {
        const value = await app.driver.executeScript(probe, ...args);
        if (value) return value;
        await sleep(100);
      }
    })(),
    10_000,
    what,
  );
}

// Cuts `box` (CSS pixels of the window) out of a screenshot onto a canvas of `size`, centred on the
// colour of the element's background, and returns the PNG as base64.
async function cutOut(app, screenshot, box, size, background) {
  const answer = await app.executeAsync(
    `const done = arguments[arguments.length - 1];
     const [png, box, size, background] = arguments;
     const image = new Image();
     image.onload = () => {
       const canvas = document.createElement('canvas');
       [canvas.width, canvas.height] = size;
       const context = canvas.getContext('2d');
       context.fillStyle = background;
       context.fillRect(0, 0, size[0], size[1]);
       const [x, y, width, height] = box;
       const dx = Math.round((size[0] - width) / 2);
       const dy = Math.round((size[1] - height) / 2);
       context.drawImage(image, x, y, width, height, dx, dy, width, height);
       done(canvas.toDataURL('image/png').split(',')[1]);
     };
     image.onerror = () => done({ thrown: 'the screenshot does not decode' });
     image.src = 'data:image/png;base64,' + png;`,
    screenshot,
    box,
    size,
    background,
  );
  assert.equal(typeof answer, 'string', JSON.stringify(answer));
  return answer;
}

// The element's box in whole CSS pixels and its nearest opaque background colour.
const boxOf = (app, selector) =>
  app.driver.executeScript(
    `const element = document.querySelector(arguments[0]);
     const r = element.getBoundingClientRect();
     let background = 'rgb(255, 255, 255)';
     for (let e = element; e; e = e.parentElement) {
       const colour = getComputedStyle(e).backgroundColor;
       if (colour !== 'rgba(0, 0, 0, 0)' && colour !== 'transparent') { background = colour; break; }
     }
     const [left, top] = [Math.ceil(r.left), Math.ceil(r.top)];
     return { box: [left, top, Math.floor(r.right) - left, Math.floor(r.bottom) - top], background };`,
    selector,
  );

test('captures the Align section and the drawing tool bar', async () => {
  const app = await startApp();
  try {
    await waitInPage(
      app,
      "return document.querySelector('[data-testid=project-name]')?.textContent",
      'the default project',
    );
    const [left, top, width, height] = await waitInPage(
      app,
      `const view = document.querySelector('[data-testid=die-canvas]');
       const r = view.getBoundingClientRect();
       return r.width > 0 && [r.left, r.top, r.width, r.height];`,
      'the die view',
    );
    const centre = { x: left + width / 2, y: top + height / 2 };
    const cell = Math.min(width, height) / 1.15 / 10;
    const at = (dx, dy) => ({
      x: Math.round(centre.x + dx * cell),
      y: Math.round(centre.y + dy * cell),
    });
    // Three rectangles, so that all eight actions show.
    for (const [index, [from, to]] of [
      [
        [-4, -3],
        [-2, -1],
      ],
      [
        [-1, 0],
        [1, 3],
      ],
      [
        [2, -2],
        [4, 1],
      ],
    ].entries()) {
      await app.driver.actions().sendKeys('2').perform();
      for (const corner of [from, to])
        await app.driver
          .actions()
          .move(at(...corner))
          .press()
          .release()
          .pause(600)
          .perform();
      await waitInPage(
        app,
        "return document.querySelectorAll('[data-testid=region-list] button').length === arguments[0]",
        `region ${index + 1}`,
        index + 1,
      );
    }
    await app.driver.actions().keyDown(Key.CONTROL).sendKeys('a').keyUp(Key.CONTROL).perform();
    await waitInPage(
      app,
      "return document.querySelectorAll('[data-testid=align-toolbar] button[aria-label]').length === 8",
      'the Align section with its eight actions',
    );
    // No toasts over the pictures.
    await app.driver.executeScript(
      "document.querySelectorAll('[data-sonner-toaster]').forEach((toaster) => { toaster.style.display = 'none'; })",
    );
    // Back to the select tool, pressed in the tool bar; the pointer off both pictures.
    await app.driver.actions().sendKeys('1').move({ x: 5, y: 5 }).perform();
    await sleep(500);

    // The properties panel widened until the Align section is as wide as the picture.
    for (let attempt = 0; attempt < 3; attempt++) {
      const { box } = await boxOf(app, '[data-testid=align-toolbar]');
      const missing = kAlignSize[0] - box[2];
      if (Math.abs(missing) <= 1) break;
      const separator = await app.driver.executeScript(
        `const separators = [...document.querySelectorAll('[data-separator]')];
         const r = separators[separators.length - 1].getBoundingClientRect();
         return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];`,
      );
      await app.driver
        .actions()
        .move({ x: separator[0], y: separator[1] })
        .press()
        .move({ x: separator[0] - missing, y: separator[1] })
        .release()
        .perform();
      await sleep(400);
    }
    await app.driver.actions().move({ x: 5, y: 5 }).perform();
    await sleep(400);
    const align = await boxOf(app, '[data-testid=align-toolbar]');
    assert.ok(
      Math.abs(align.box[2] - kAlignSize[0]) <= 1,
      `the Align section is ${align.box[2]} px wide`,
    );
    assert.ok(align.box[3] <= kAlignSize[1], `the Align section is ${align.box[3]} px high`);
    const alignPng = await cutOut(
      app,
      await app.driver.takeScreenshot(),
      align.box,
      kAlignSize,
      align.background,
    );
    await writeFile(join(helpDir, 'align_objects.png'), alignPng, 'base64');

    // The tool bar from its left end to the end of its last switch.
    const toolbar = await app.driver.executeScript(
      `const bar = document.querySelector('[data-testid=drawing-toolbar]');
       const r = bar.getBoundingClientRect();
       const right = Math.max(...[...bar.querySelectorAll('*')].map((e) => e.getBoundingClientRect().right));
       return [Math.floor(r.left), Math.floor(r.top), Math.ceil(right - r.left + 8), Math.ceil(r.height)];`,
    );
    const { background } = await boxOf(app, '[data-testid=drawing-toolbar]');
    const toolbarPng = await cutOut(
      app,
      await app.driver.takeScreenshot(),
      toolbar,
      [toolbar[2], toolbar[3]],
      background,
    );
    await writeFile(join(helpDir, 'quick_toolbar.png'), toolbarPng, 'base64');
  } finally {
    await app.stop();
  }
});
