// The reference image on the real program: a PNG imported through the native open dialog and drawn under
// a region, moved with the mouse, made more opaque with its slider, cleared and brought back by Undo.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { sleep, startApp } from './support/app.mjs';
import { pngFromPpm } from './support/png.mjs';
import { switchTheme } from './support/theme.mjs';
import {
  chooseFileToOpen,
  chooseMenuItem,
  dismissToasts,
  drawRectangle,
  fittedDie,
  waitForProject,
  waitForToast,
  waitInPage,
} from './support/page.mjs';

const settle = () => sleep(500);
const kPictureRgb = [0, 200, 0];

// A plain picture twice as wide as high: on the square die it spans the whole width, half the height.
async function writePicture(path) {
  const [width, height] = [200, 100];
  const pixels = Buffer.alloc(width * height * 3);
  for (let k = 0; k < width * height; k++) pixels.set(kPictureRgb, k * 3);
  await writeFile(
    path,
    pngFromPpm(Buffer.concat([Buffer.from(`P6 ${width} ${height} 255 `), pixels])),
  );
}

// The colour of the region layer at an offset (CSS pixels) from the view's centre; reading it also
// proves the picture did not taint the canvas.
function layerColour(app, dx, dy) {
  return app.driver.executeScript(
    `const canvas = document.querySelector('[data-testid=die-canvas] canvas');
     const rect = canvas.getBoundingClientRect();
     const ratio = canvas.width / rect.width;
     const x = Math.round((rect.width / 2 + arguments[0]) * ratio);
     const y = Math.round((rect.height / 2 + arguments[1]) * ratio);
     return [...canvas.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3)];`,
    dx,
    dy,
  );
}

const greenish = ([r, g, b]) => g - Math.max(r, b) > 40;

// Waits until the picture's green shows at an offset along the view's middle row.
function waitForPicture(app, dx, what) {
  return waitInPage(
    app,
    `const canvas = document.querySelector('[data-testid=die-canvas] canvas');
     const rect = canvas.getBoundingClientRect();
     const ratio = canvas.width / rect.width;
     const x = Math.round((rect.width / 2 + arguments[0]) * ratio);
     const [r, g, b] = canvas.getContext('2d').getImageData(x, Math.round((rect.height / 2) * ratio), 1, 1).data;
     return g - Math.max(r, b) > 40;`,
    what,
    dx,
  );
}
const readout = (app) =>
  app.driver.executeScript(
    "return document.querySelector('[data-testid=reference-image-readout]')?.textContent",
  );

describe('the reference image', () => {
  let app;
  let view;
  let cellPx;
  const pointer = (dx, dy) => ({ x: Math.round(view.x + dx), y: Math.round(view.y + dy) });

  before(async () => {
    app = await startApp();
    await waitForProject(app);
    ({ centre: view, cellPx } = await fittedDie(app));
    await drawRectangle(app);
    await app.driver.actions().sendKeys('1').perform();
  });
  after(() => app?.stop());

  it('imports a PNG through the open dialog and draws it under the regions', async () => {
    const picture = join(app.home, 'floorplan.png');
    await writePicture(picture);
    const beside = await layerColour(app, 4 * cellPx, 0);
    assert.equal(greenish(beside), false);
    await dismissToasts(app);
    await chooseMenuItem(app, 'Edit', 'view.importReferenceImage');
    await chooseFileToOpen(app, picture);
    await waitForToast(app, 'Reference image imported');
    assert.equal(
      await app.driver.findElement(By.css('[data-testid=properties-header]')).getText(),
      'Reference Image',
    );
    assert.equal(
      await readout(app),
      'Visible: YesOpacity: 45%Width: 42.5 mmHeight: 21.25 mmPosition: 0, 10.625 mmLayer: Below regions',
    );
    assert.equal(
      await app.driver.executeScript(
        "return document.querySelector('[data-testid=reference-image-entry]').textContent",
      ),
      'floorplan.png',
    );
    await waitForPicture(app, 4 * cellPx, 'the picture beside the region');
    // Below the region, the region's fill covers the picture; above, the picture covers the region.
    const under = await layerColour(app, 0, -cellPx / 2);
    await app.driver.findElement(By.xpath('//button[normalize-space()="Above regions"]')).click();
    await settle();
    const over = await layerColour(app, 0, -cellPx / 2);
    assert.notDeepEqual(under, over);
    await app.driver.findElement(By.xpath('//button[normalize-space()="Below regions"]')).click();
    await settle();
    for (const theme of ['light', 'dark']) {
      if (theme === 'dark') await switchTheme(app, 'dark');
      await settle();
      await app.screenshot(`reference-image-traced-${theme}`);
    }
    await switchTheme(app, 'light');
  });

  it('moves with the mouse by the distance dragged', async () => {
    const from = pointer(4 * cellPx, 0);
    const to = pointer(5 * cellPx, 0);
    await app.driver
      .actions()
      .move(from)
      .press()
      .move({ ...to, duration: 200 })
      .pause(200)
      .release()
      .perform();
    await settle();
    const [, x, y] = /Position: (-?[\d.]+), (-?[\d.]+) mm/.exec(await readout(app));
    // One cell of the default die is 4.25 mm; the pointer lands on whole pixels.
    assert.ok(Math.abs(Number(x) - 4.25) < 0.1, `moved to x = ${x} mm`);
    assert.equal(Number(y), 10.625);
  });

  it('takes the opacity from its slider, whose arrow keys do not nudge the image', async () => {
    const before = await readout(app);
    await app.driver.executeScript(
      "document.querySelector('[data-testid=reference-image-properties] input[type=range]').focus()",
    );
    await app.driver.actions().sendKeys(Key.ARROW_RIGHT).perform();
    await waitInPage(
      app,
      "return document.querySelector('[data-testid=reference-image-readout]')?.textContent.includes('Opacity: 50%')",
      'the opacity of 50 %',
    );
    assert.equal((await readout(app)).replace('50%', '45%'), before);
  });

  it('is cleared, and Undo brings it back on screen', async () => {
    const clear = await waitInPage(
      app,
      `return document.querySelector('[aria-label="Clear reference image"]')`,
      'the Clear button',
    );
    await clear.click();
    await waitForToast(app, 'Reference image cleared');
    assert.equal(
      await app.driver
        .findElement(By.css('[data-testid=sidebar]'))
        .getText()
        .then((text) => text.includes('No reference image in this project.')),
      true,
    );
    await settle();
    assert.equal(greenish(await layerColour(app, 4.5 * cellPx, 0)), false);
    await app.driver
      .actions()
      .move(pointer(0, 4 * cellPx))
      .press()
      .release()
      .perform();
    await app.driver.actions().keyDown(Key.CONTROL).sendKeys('z').keyUp(Key.CONTROL).perform();
    await waitForPicture(app, 4.5 * cellPx, 'the picture back after Undo');
  });
});
