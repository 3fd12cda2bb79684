// Region operations and the tool bars on the real program: regions from the grid cells of an opened project
// and their merge through the canvas menu; drawing with the Polygon tool chosen from the tool bar, renaming
// and splitting through the canvas menu and their dialogs, aligning from the Align tool bar, and switching
// the region palette; a refused merge's Merge Conflict dialog closed with Enter.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { join } from 'node:path';

import { makeHome, sleep, startApp } from './support/app.mjs';
import { dispatch } from './support/dispatch.mjs';
import {
  canvasPixelsOf,
  chooseFileToOpen,
  chooseMenuItem,
  fittedDie,
  regionRows,
  runCommandById,
  settle,
  toastTexts,
  waitForProject,
  waitForToast,
  waitInPage,
  waitUntil,
} from './support/page.mjs';

// The first colours of the Google and the Bold region palettes.
const kGoogleFirst = [0x42, 0x85, 0xf4];
const kBoldFirst = [0x1a, 0x73, 0xe8];

// The window position `dx`, `dy` cells from the canvas centre (screen y grows downward).
const pointerAt = ({ centre, cellPx }, dx, dy) => ({
  x: Math.round(centre.x + dx * cellPx),
  y: Math.round(centre.y + dy * cellPx),
});

const rowsAreIn = (app, expected) =>
  waitInPage(
    app,
    `return JSON.stringify([...document.querySelectorAll('[data-testid=region-list] button .truncate')].map((e) => e.textContent)) === arguments[0]`,
    `the region rows ${expected}`,
    JSON.stringify(expected),
  );

// A region of the data model (metres) made from cells of the default 42.5 mm die's 4.25 mm grid.
function cellRegion(id, name, priority, [i0, j0, i1, j1]) {
  const m = (cells) => cells * 0.00425;
  const cells = [];
  for (let i = i0; i < i1; i++) for (let j = j0; j < j1; j++) cells.push([i, j]);
  return {
    id,
    name,
    polygon: {
      vertices: [
        { xM: m(i0), yM: m(j0) },
        { xM: m(i1), yM: m(j0) },
        { xM: m(i1), yM: m(j1) },
        { xM: m(i0), yM: m(j1) },
      ],
    },
    dynamicPowerW: 1,
    deratingFactor: 1,
    leakageModelId: null,
    leakagePowerAtT0OverrideW: null,
    priority,
    goalMode: 'off',
    averageTemperatureGoalK: null,
    maximumTemperatureGoalK: null,
    color: '#34A853',
    renderMode: 'filled',
    visible: true,
    locked: false,
    sourceCells: cells,
  };
}

describe('regions from grid cells', () => {
  let app;
  let canvas;

  before(async () => {
    // A project of two cell-built regions side by side, saved with two separate groups of cells selected.
    const home = await makeHome();
    const path = join(home, 'cells.vorelith.json');
    const project = await dispatch('vorelith_default_project', {});
    project.regions = [
      cellRegion('5a1c3f7e-0d2b-4c6a-9e8f-1a2b3c4d5e6f', 'lower', 1, [1, 6, 3, 7]),
      cellRegion('6b2d4e8f-1e3c-4d7b-8f9a-2b3c4d5e6f70', 'upper', 2, [1, 7, 3, 8]),
    ];
    project.uiState.selectedCells = [
      [5, 1],
      [6, 1],
      [5, 3],
    ];
    await dispatch('vorelith_save_project', { project, path });

    app = await startApp({ home });
    await waitForProject(app);
    await chooseMenuItem(app, 'File', 'file.open');
    await chooseFileToOpen(app, path);
    await rowsAreIn(app, ['lower', 'upper']);
    canvas = await fittedDie(app);
    await settle();
  });
  after(() => app?.stop());

  it('creates one region per group of the selected cells on Enter', async () => {
    await app.driver.actions().sendKeys(Key.ENTER).perform();
    await waitForToast(app, 'Created 2 region(s)');
    assert.ok(
      (await toastTexts(app)).some((text) =>
        text.includes('Selected cells span 2 disconnected regions; split into multiple regions'),
      ),
    );
    const rows = await regionRows(app);
    assert.deepEqual(
      rows.map(([name]) => name),
      ['lower', 'upper', 'Region_3_1', 'Region_4_2'],
    );
    assert.deepEqual(
      rows.map(([, selected]) => selected),
      [false, false, true, true],
    );
    await settle();
    await app.screenshot('regions-from-cells');
  });

  it('merges the two selected adjacent cell regions', async () => {
    // Region "lower" spans cells x 1 to 3 and y 6 to 7, "upper" y 7 to 8; the die centre is at cell 5.
    await app.driver
      .actions()
      .move(pointerAt(canvas, -3, -1.5))
      .press()
      .release()
      .perform();
    await app.driver
      .actions()
      .keyDown(Key.CONTROL)
      .move(pointerAt(canvas, -3, -2.5))
      .press()
      .release()
      .keyUp(Key.CONTROL)
      .perform();
    await waitInPage(
      app,
      "return [...document.querySelectorAll('[data-testid=region-list] button')].filter((b) => b.getAttribute('aria-pressed') === 'true').length === 2",
      'both regions selected',
    );
    await runCommandById(app, 'region.merge');
    await waitForToast(app, 'Regions merged');
    const rows = await regionRows(app);
    assert.deepEqual(rows.at(-1), ['lower_merged', true]);
    assert.equal(rows.length, 3);
    await settle();
    await app.screenshot('regions-merged');
  });
});

describe('region operations and the tool bars', () => {
  let app;
  let canvas;

  before(async () => {
    app = await startApp();
    canvas = await fittedDie(app);
    await settle();
  });
  after(() => app?.stop());

  const pointer = (dx, dy) => pointerAt(canvas, dx, dy);
  const clickAt = (dx, dy) =>
    app.driver.actions().move(pointer(dx, dy)).press().release().pause(300).perform();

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
  const rowsAre = (expected) => rowsAreIn(app, expected);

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

  it('renames the selected region through the Rename dialog', async () => {
    await app.driver.actions().sendKeys('1').perform();
    await clickAt(-3, -3);
    await runCommandById(app, 'region.rename');
    const rename = await dialog('rename-region');
    const name = await rename.findElement(By.css('input'));
    assert.equal(await name.getAttribute('value'), 'Region_1');
    await name.sendKeys(Key.chord(Key.CONTROL, 'a'));
    await name.sendKeys('  core ', Key.ENTER);
    await dialogClosed('rename-region');
    await rowsAre(['core']);
  });

  it('splits the region through the Split dialog', async () => {
    await clickAt(-3, -3);
    await runCommandById(app, 'region.split');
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

  it('keeps the redo list when the selection of an undone split is deleted', async () => {
    const chord = (key) =>
      app.driver.actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL).perform();
    await chord('z');
    await rowsAre(['core']);
    // The selection still names the two pieces, which the project no longer holds.
    const selection = await app.driver.executeScript(
      "return document.querySelector('[data-testid=status-selection]')?.textContent",
    );
    assert.match(selection, /^2 selected/);
    await app.driver.actions().sendKeys(Key.DELETE).perform();
    await runCommandById(app, 'edit.delete');
    await runCommandById(app, 'edit.duplicate');
    await settle();
    await rowsAre(['core']);
    await chord('y');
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

  it('closes the Merge Conflict dialog with Enter on its OK button', async () => {
    // The two pieces of a drawn region carry no cells: the back end refuses to merge them.
    await runCommandById(app, 'region.merge');
    const conflict = await dialog('merge-conflict');
    assert.match(await conflict.getText(), /The selected regions cannot be merged\./);
    await waitInPage(
      app,
      "return document.activeElement?.textContent === 'OK'",
      'the focused OK button',
    );
    await app.driver.actions().sendKeys(Key.ENTER).perform();
    await dialogClosed('merge-conflict');
    await rowsAre(['core_1', 'core_2']);
  });

  it('switches the region palette in the display settings', async () => {
    await app.driver.actions().sendKeys(Key.ESCAPE).perform();
    assert.equal(await canvasPixelsOf(app, kBoldFirst), 0);
    const bold = await app.driver.findElement(
      By.css('[data-testid=region-palette] [aria-label=bold]'),
    );
    await bold.click();
    assert.equal(await bold.getAttribute('aria-pressed'), 'true');
    // The first region wore the first colour of the old palette and takes the new palette's first.
    await waitUntil(
      async () => (await canvasPixelsOf(app, kBoldFirst)) > 200,
      'the first region in the bold palette',
    );
    const settings = await app.driver.findElement(By.css('[data-testid=display-settings]'));
    await app.driver.executeScript('arguments[0].scrollIntoView()', settings);
    await settle();
    await app.screenshot('regions-display-settings');
  });

  it('locks a region from its canvas menu', async () => {
    const openMenu = async () => {
      await app.driver.actions().move(pointer(-3.6, -3.4)).contextClick().perform();
      const menu = await waitInPage(
        app,
        "return document.querySelector('[data-testid=canvas-context-menu]')",
        'the canvas menu',
      );
      const items = await menu.findElements(By.css('[role=menuitem]'));
      const labels = await Promise.all(items.map((item) => item.getText()));
      assert.deepEqual(labels, ['Visible', 'Hide', 'Hide Others', 'Lock', 'Delete']);
      return items[labels.indexOf('Lock')];
    };
    await app.driver.actions().sendKeys('1').perform();
    const lock = await openMenu();
    assert.equal(await lock.isEnabled(), true);
    await settle();
    await app.screenshot('regions-canvas-menu');
    await lock.click();
    // Locked, the region's menu offers Lock no longer.
    assert.equal(await (await openMenu()).isEnabled(), false);
    await app.driver.actions().sendKeys(Key.ESCAPE).perform();
  });
});
