// Region operations and the tool bars on the real program: drawing with the Polygon tool chosen from the
// tool bar, renaming and splitting through the canvas menu and their dialogs, aligning from the Align tool
// bar, and switching the region palette.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { sleep, startApp } from './support/app.mjs';
import { canvasPixelsOf, regionRows, settle, toastTexts, waitInPage } from './support/page.mjs';

// The first colours of the Google and the Bold region palettes.
const kGoogleFirst = [0x42, 0x85, 0xf4];
const kBoldFirst = [0x1a, 0x73, 0xe8];

describe('region operations and the tool bars', () => {
  let app;
  let centre;
  // One grid cell: the default die of 42.5 mm has ten on each side, and its centre lies on a grid node.
  let cellPx;

  before(async () => {
    app = await startApp();
    const rect = await waitInPage(
      app,
      `const view = document.querySelector('[data-testid=die-canvas]');
       const canvas = view?.querySelector('canvas');
       if (!canvas) return null;
       const rect = view.getBoundingClientRect();
       return canvas.style.width === rect.width + 'px' && canvas.style.height === rect.height + 'px' &&
         [rect.left, rect.top, rect.width, rect.height];`,
      'a painted canvas',
    );
    const [left, top, width, height] = rect;
    centre = { x: left + width / 2, y: top + height / 2 };
    cellPx = Math.min(width, height) / 1.15 / 10;
    await settle();
  });
  after(() => app?.stop());

  // The window position `dx`, `dy` cells from the canvas centre (screen y grows downward).
  const pointer = (dx, dy) => ({
    x: Math.round(centre.x + dx * cellPx),
    y: Math.round(centre.y + dy * cellPx),
  });
  const clickAt = (dx, dy) =>
    app.driver.actions().move(pointer(dx, dy)).press().release().pause(300).perform();

  async function openCanvasMenuAt(dx, dy) {
    await app.driver.actions().move(pointer(dx, dy)).contextClick().perform();
    return waitInPage(
      app,
      "return document.querySelector('[data-testid=canvas-context-menu]')",
      'the canvas menu',
    );
  }

  async function chooseMenuItem(label) {
    const items = await app.driver.findElements(
      By.css('[data-testid=canvas-context-menu] [role=menuitem]'),
    );
    for (const item of items) {
      if ((await item.getText()) === label) {
        assert.equal(await item.isEnabled(), true, `${label} is enabled`);
        return item.click();
      }
    }
    throw new Error(`no menu item ${label}`);
  }

  const dialog = (id) =>
    waitInPage(
      app,
      `return document.querySelector('[data-testid=${id}-dialog]')`,
      `the ${id} dialog`,
    );
  const dialogClosed = (id) =>
    waitInPage(
      app,
      `return !document.querySelector('[data-testid=${id}-dialog]')`,
      `the ${id} dialog to close`,
    );
  const rowsAre = (expected) =>
    waitInPage(
      app,
      `return JSON.stringify([...document.querySelectorAll('[data-testid=region-list] button .truncate')].map((e) => e.textContent)) === arguments[0]`,
      `the region rows ${expected}`,
      JSON.stringify(expected),
    );

  it('draws a polygon with the tool chosen from the tool bar', async () => {
    const polygonTool = await app.driver.findElement(
      By.css('[data-testid=drawing-toolbar] [aria-label=Polygon]'),
    );
    await polygonTool.click();
    assert.equal(await polygonTool.getAttribute('aria-pressed'), 'true');
    await settle();
    await app.screenshot('regions-drawing-toolbar');

    // A square of two cells by two, left of and above the centre, closed on its first point.
    for (const [dx, dy] of [
      [-4, -4],
      [-2, -4],
      [-2, -2],
      [-4, -2],
      [-4, -4],
    ])
      await clickAt(dx, dy);
    await rowsAre(['Region_1']);
    assert.ok((await toastTexts(app)).some((text) => text.includes('Region created')));
    assert.ok((await canvasPixelsOf(app, kGoogleFirst)) > 500);
  });

  it('renames the region through the canvas menu', async () => {
    await app.driver.actions().sendKeys('1').perform();
    await openCanvasMenuAt(-3, -3);
    await chooseMenuItem('Rename…');
    const rename = await dialog('rename-region');
    const name = await rename.findElement(By.css('input'));
    assert.equal(await name.getAttribute('value'), 'Region_1');
    await name.sendKeys(Key.chord(Key.CONTROL, 'a'));
    await name.sendKeys('  core ', Key.ENTER);
    await dialogClosed('rename-region');
    await rowsAre(['core']);
  });

  it('splits the region through the Split dialog', async () => {
    await openCanvasMenuAt(-3, -3);
    await chooseMenuItem('Split…');
    const split = await dialog('split-region');
    assert.match(await split.getText(), /Split Region — core/);
    // The square spans x from 4.25 mm to 12.75 mm: a vertical line through its middle.
    await split.findElement(By.css('input')).sendKeys('8.5');
    await settle();
    await app.screenshot('regions-split-dialog');
    await split.findElement(By.xpath(".//button[normalize-space()='Split']")).click();
    await dialogClosed('split-region');
    await rowsAre(['core_1', 'core_2']);
    assert.deepEqual(
      (await regionRows(app)).map(([, selected]) => selected),
      [true, true],
    );
  });

  it('aligns the two pieces from the Align tool bar', async () => {
    const xField = () =>
      app.driver.findElement(
        By.xpath(
          "//*[@data-testid='region-properties']//label[normalize-space()='X (mm)']/following::input[1]",
        ),
      );
    assert.equal(await (await xField()).getAttribute('value'), '—');
    const alignLeft = await app.driver.findElement(
      By.css('[data-testid=align-toolbar] [aria-label="Align left"]'),
    );
    await alignLeft.click();
    await waitInPage(
      app,
      `return [...document.querySelectorAll('[data-testid=region-properties] input')].some((e) => e.value === '4.25')`,
      'the shared X of 4.25 mm',
    );
    assert.equal(await (await xField()).getAttribute('value'), '4.25');
    await settle();
    await app.screenshot('regions-aligned');
  });

  it('switches the region palette in the display settings', async () => {
    await app.driver.actions().sendKeys(Key.ESCAPE).perform();
    assert.equal(await canvasPixelsOf(app, kBoldFirst), 0);
    const bold = await app.driver.findElement(
      By.css('[data-testid=region-palette] [aria-label=bold]'),
    );
    await bold.click();
    assert.equal(await bold.getAttribute('aria-pressed'), 'true');
    await sleep(300);
    // The first region wore the first colour of the old palette and takes the new palette's first.
    assert.ok((await canvasPixelsOf(app, kBoldFirst)) > 200);
    const settings = await app.driver.findElement(By.css('[data-testid=display-settings]'));
    await app.driver.executeScript('arguments[0].scrollIntoView()', settings);
    await settle();
    await app.screenshot('regions-display-settings');
  });
});
