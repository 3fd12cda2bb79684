// The die canvas on the real program: drawing a rectangle with the mouse, moving it, and undoing both.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { sleep, startApp, withTimeout } from './support/app.mjs';
import {
  chooseMenuItem,
  fittedDie,
  grabWindow,
  waitForProject,
  waitInPage,
  waitUntil,
  windowPixel,
} from './support/page.mjs';
import { findWindow } from './support/x11.mjs';

const kWaitMs = 10_000;
// The first colour of the region palette, as the light theme fills a new region with it.
const kRegionRgb = [0x42, 0x85, 0xf4];


// Where the canvas shows the region colour: the count of such pixels and their bounding box in CSS pixels.
function regionPixels(app) {
  return app.driver.executeScript(
    `const [r, g, b] = arguments[0];
     const canvas = document.querySelector('[data-testid=die-canvas] canvas');
     const ratio = canvas.width / canvas.getBoundingClientRect().width;
     const { data, width, height } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
     let count = 0, minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
     for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) {
       const i = (y * width + x) * 4;
       if (Math.abs(data[i] - r) > 2 || Math.abs(data[i + 1] - g) > 2 || Math.abs(data[i + 2] - b) > 2) continue;
       count++; minX = Math.min(minX, x); maxX = Math.max(maxX, x); minY = Math.min(minY, y); maxY = Math.max(maxY, y);
     }
     return { count, box: count ? [minX, minY, maxX, maxY].map((v) => Math.round(v / ratio)) : null };`,
    kRegionRgb,
  );
}

// The [r, g, b] that the region canvas holds at the window position (x, y).
const canvasPixel = (app, x, y) =>
  app.driver.executeScript(
    `const canvas = document.querySelector('[data-testid=die-canvas-regions]');
     const rect = canvas.getBoundingClientRect();
     const ratio = canvas.width / rect.width;
     const at = (value) => Math.floor(value * ratio);
     return [...canvas.getContext('2d').getImageData(at(arguments[0] - rect.left), at(arguments[1] - rect.top), 1, 1).data.slice(0, 3)];`,
    x,
    y,
  );

// The sidebar's region rows: whether each starts with the name and is shown selected.
const regionRows = (app, name) =>
  app.driver.executeScript(
    "return [...document.querySelectorAll('[data-testid=region-list] button')].map((row) => [row.textContent.startsWith(arguments[0]), row.getAttribute('aria-pressed')])",
    name,
  );

const toastTexts = (app) =>
  app.driver.executeScript(
    "return [...document.querySelectorAll('[data-sonner-toast]')].map((toast) => toast.textContent)",
  );

// Lets the canvas paint its next frame.
const settle = () => sleep(300);

describe('the die canvas', () => {
  let app;
  // The canvas centre in the window: the fitted die is centred on it.
  let centre;
  let dieSidePx;
  // One grid cell: the default die has ten on each side, and its centre lies on a grid node.
  let cellPx;

  before(async () => {
    app = await startApp();
    await waitForProject(app);
    ({ centre, cellPx } = await fittedDie(app));
    dieSidePx = cellPx * 10;
    await settle();
  });
  after(() => app?.stop());

  // The window position at this offset from the canvas centre.
  const pointer = (dx, dy) => ({ x: Math.round(centre.x + dx), y: Math.round(centre.y + dy) });
  const clickAt = (x, y) =>
    app.driver.actions().move(pointer(x, y)).press().release().pause(400).perform();

  it('draws a rectangle with two clicks of the rectangle tool and undoes it', async () => {
    assert.equal((await regionPixels(app)).count, 0);
    await app.driver.actions().sendKeys('2').perform();

    // From the node two cells left of and above the centre to the one two right and one below.
    await clickAt(-2 * cellPx, -2 * cellPx);
    await clickAt(2 * cellPx, cellPx);
    await waitInPage(
      app,
      "return [...document.querySelectorAll('[data-sonner-toast]')].some((t) => t.textContent.includes('Region created'))",
      'the toast "Region created"',
    );
    await settle();
    await app.screenshot('canvas-rectangle-created');

    assert.deepEqual(await regionRows(app, 'Region_1'), [[true, 'true']]);
    assert.match(
      await app.driver.findElement(By.css('[data-testid=window-title]')).getText(),
      /\*$/,
    );
    const drawn = await regionPixels(app);
    assert.ok(drawn.count > 1000, `region pixels: ${drawn.count}`);
    // Snapped to grid nodes, the box is four cells wide and three high.
    const [left, top, right, bottom] = drawn.box;
    assert.ok(Math.abs(right - left - 4 * cellPx) < 0.3 * cellPx, `box ${drawn.box}`);
    assert.ok(Math.abs(bottom - top - 3 * cellPx) < 0.3 * cellPx, `box ${drawn.box}`);

    await app.driver.actions().keyDown(Key.CONTROL).sendKeys('z').keyUp(Key.CONTROL).perform();
    await settle();
    await app.screenshot('canvas-rectangle-undone');
    assert.deepEqual(await regionRows(app, 'Region_1'), []);
    assert.equal((await regionPixels(app)).count, 0);
    assert.ok((await toastTexts(app)).some((text) => text.includes('Region created')));
  });

  it('moves the selected region by a drag of the select tool, undone as one step', async () => {
    await app.driver.actions().sendKeys('2').perform();
    await clickAt(-2 * cellPx, -2 * cellPx);
    await clickAt(2 * cellPx, 2 * cellPx);
    await waitInPage(
      app,
      "return document.querySelectorAll('[data-testid=region-list] button').length === 1",
      'the new region in the list',
    );
    await app.driver.actions().sendKeys('1').perform();
    await settle();
    const before = await regionPixels(app);

    // A press one cell inside the region, then a drag two cells to the right in half-cell steps.
    const y = cellPx;
    const steps = app.driver.actions().move(pointer(-cellPx, y)).press();
    for (let k = 1; k <= 4; k++) {
      steps.move(pointer(-cellPx + (k * cellPx) / 2, y));
    }
    await steps.release().perform();
    await settle();
    await app.screenshot('canvas-region-moved');
    const moved = await regionPixels(app);
    const shift = moved.box[0] - before.box[0];
    assert.ok(Math.abs(shift - 2 * cellPx) <= 2, `moved by ${shift} px, expected ${2 * cellPx}`);
    assert.ok(Math.abs(moved.box[1] - before.box[1]) <= 1, `boxes ${before.box} ${moved.box}`);

    await app.driver.actions().keyDown(Key.CONTROL).sendKeys('z').keyUp(Key.CONTROL).perform();
    await settle();
    assert.deepEqual((await regionPixels(app)).box, before.box);
    assert.equal((await regionRows(app, 'Region_1')).length, 1);
  });
  it('cancels a region drag on Escape: the region goes back and nothing is committed', async () => {
    // The region of the test before, selected, with its move undone: a step to redo.
    assert.deepEqual(await regionRows(app, 'Region_1'), [[true, 'true']]);
    const before = await regionPixels(app);
    const y = cellPx;
    const steps = app.driver.actions().move(pointer(-cellPx, y)).press();
    for (let k = 1; k <= 4; k++) steps.move(pointer(-cellPx + (k * cellPx) / 2, y));
    steps.pause(300).keyDown(Key.ESCAPE).keyUp(Key.ESCAPE).pause(300);
    for (let k = 5; k <= 6; k++) steps.move(pointer(-cellPx + (k * cellPx) / 2, y));
    await steps.release().perform();
    await settle();
    await app.screenshot('canvas-region-drag-cancelled');
    assert.deepEqual((await regionPixels(app)).box, before.box);
    assert.deepEqual(await regionRows(app, 'Region_1'), [[true, 'true']]);
    // The redo list is whole: the undone move comes back, two cells to the right.
    await app.driver.actions().keyDown(Key.CONTROL).sendKeys('y').keyUp(Key.CONTROL).perform();
    await settle();
    const redone = await regionPixels(app);
    assert.ok(Math.abs(redone.box[0] - before.box[0] - 2 * cellPx) <= 2, `boxes ${before.box} ${redone.box}`);
    await app.driver.actions().keyDown(Key.CONTROL).sendKeys('z').keyUp(Key.CONTROL).perform();
    await settle();
    assert.deepEqual((await regionPixels(app)).box, before.box);
  });

  it('keeps the selection when Escape closes a menu of the menu bar', async () => {
    await app.driver.findElement(By.css('[data-testid=region-list] button')).click();
    assert.deepEqual(await regionRows(app, 'Region_1'), [[true, 'true']]);
    const edit = await waitInPage(
      app,
      "return [...document.querySelectorAll('[data-testid=menu-bar] > button')].find((b) => b.textContent.trim() === 'Edit')",
      'the Edit menu',
    );
    await edit.click();
    await waitInPage(app, "return document.querySelector('[role=menu]')", 'the open Edit menu');
    await settle();
    await app.driver.actions().sendKeys(Key.ESCAPE).perform();
    await waitInPage(app, "return !document.querySelector('[role=menu]')", 'the Edit menu closed');
    await settle();
    assert.deepEqual(await regionRows(app, 'Region_1'), [[true, 'true']]);
  });

  it('shows the regions beside a modal dialog in the window, dimmed by its backdrop, in the rectangle tool', async () => {
    // A region left of the centre, clear of the New Project dialog's panel.
    const rows = (await regionRows(app, '')).length;
    await app.driver.actions().sendKeys('2').perform();
    await clickAt(-5 * cellPx, -4 * cellPx);
    await clickAt(-3 * cellPx, 4 * cellPx);
    await waitInPage(
      app,
      "return document.querySelectorAll('[data-testid=region-list] button').length === arguments[0]",
      'the new region in the list',
      rows + 1,
    );
    const window = await findWindow(await app.pid());
    // Inside the region, off its grid lines and its label.
    const { x, y } = pointer(-4.5 * cellPx, 2.5 * cellPx);
    const held = await canvasPixel(app, x, y);
    const { x: emptyX, y: emptyY } = pointer(4.5 * cellPx, -4.5 * cellPx);
    assert.notDeepEqual(held, await canvasPixel(app, emptyX, emptyY), 'the region is painted');
    // The window's picture follows the page a few frames late.
    const showing = (expected, what) =>
      waitUntil(async () => {
        const shown = await windowPixel(window, x, y);
        return shown.every((value, i) => Math.abs(value - expected[i]) <= 3);
      }, what);
    await showing(held, `the region canvas's ${held} in the window`);

    await chooseMenuItem(app, 'File', 'file.new');
    await waitInPage(app, "return document.querySelector('[data-testid=new-project-dialog]')", 'the New Project dialog');
    await showing(
      held.map((value) => value / 2),
      `the region canvas's ${held} under the dialog's backdrop in the window`,
    );
    await grabWindow(window, 'canvas-regions-under-new-project-dialog');
    await app.driver.actions().sendKeys(Key.ESCAPE).perform();
    await waitInPage(app, "return !document.querySelector('[data-testid=new-project-dialog]')", 'the dialog closed');
  });

  it('switches the display mode from the menu at the lower-left corner', async () => {
    assert.ok((await regionPixels(app)).count > 1000);
    const menu = await app.driver.findElement(By.css('[data-testid=display-mode-menu]'));
    assert.equal(await menu.getText(), 'Default');
    await menu.click();
    // The list opens with a short transition that ignores presses.
    await settle();
    const wireframe = await withTimeout(
      (async () => {
        for (;;) {
          const items = await app.driver.findElements(By.css('[role=menuitemradio]'));
          for (const item of items) if ((await item.getText()) === 'Wireframe') return item;
          await sleep(100);
        }
      })(),
      kWaitMs,
      'the display-mode list',
    );
    await wireframe.click();
    await settle();
    await app.screenshot('canvas-wireframe');
    assert.equal(await menu.getText(), 'Wireframe');
    // Wireframe regions are outlined, not filled.
    assert.ok((await regionPixels(app)).count < 100);
  });
});
