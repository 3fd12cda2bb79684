// The exchange files on the real program: a CSV imported as a new project, the CSV exported through its
// dialog, the ECXML and leakage-model XML files and the die-regions picture, each through the native
// save dialog driven by keyboard.
import assert from 'node:assert/strict';
import { copyFile, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, it } from 'node:test';

import { By } from 'selenium-webdriver';

import { artifactsDir, sleep, startApp } from './support/app.mjs';
import { dispatch } from './support/dispatch.mjs';
import {
  chooseFileToOpen,
  chooseFileToSave,
  chooseMenuItem,
  dismissToasts,
  grabWindow,
  waitForProject,
  waitForTitle,
  waitForToast,
  waitInPage,
} from './support/page.mjs';
import { pngSize } from './support/png.mjs';
import { waitForWindowTitled } from './support/x11.mjs';

const mm = (value) => value / 1000;

// A project with one leakage model and two regions bound to it, as the back end builds them.
async function fixtureProject() {
  const base = await dispatch('vorelith_default_project', {});
  const model = {
    type: 'analytical',
    id: '00000000-0000-4000-8000-000000000001',
    name: 'Core leakage',
    referenceTemperatureK: 358.15,
    referencePowerW: 0.4,
    exponentN: 1,
    gammaPerK: 0.01,
    criticalTemperatureK: 423.15,
  };
  const square = (id, name, x, y, priority) => ({
    id,
    name,
    polygon: {
      vertices: [
        [x, y],
        [x + 10, y],
        [x + 10, y + 10],
        [x, y + 10],
      ].map(([vx, vy]) => ({ xM: mm(vx), yM: mm(vy) })),
    },
    dynamicPowerW: 1.5,
    deratingFactor: 1,
    leakageModelId: model.id,
    leakagePowerAtT0OverrideW: null,
    priority,
    goalMode: 'off',
    averageTemperatureGoalK: null,
    maximumTemperatureGoalK: null,
    color: '#123456',
    renderMode: 'filled',
    visible: true,
    locked: false,
    sourceCells: null,
  });
  return {
    ...base,
    projectName: 'Exchange',
    leakageModels: [model],
    regions: [
      square('00000000-0000-4000-8000-000000000002', 'Core', 5, 5, 1),
      square('00000000-0000-4000-8000-000000000003', 'Cache', 20, 20, 2),
    ],
  };
}

// Parses an XML text in the page and gives the root element's name, or the parser's complaint.
const xmlRoot = (app, text) =>
  app.driver.executeScript(
    `const doc = new DOMParser().parseFromString(arguments[0], 'application/xml');
     const error = doc.querySelector('parsererror');
     return error ? 'error: ' + error.textContent : doc.documentElement.localName;`,
    text,
  );

async function clickButton(container, label) {
  for (const button of await container.findElements(By.css('button')))
    if ((await button.getText()) === label) return button.click();
  throw new Error(`no button "${label}"`);
}

describe('exchange files', () => {
  it('imports a CSV as a new project and exports the CSV, ECXML, leakage XML and the picture', async () => {
    const app = await startApp();
    const { home } = app;
    try {
      const tablePath = join(home, 'table.csv');
      await dispatch('vorelith_export_csv', {
        project: await fixtureProject(),
        path: tablePath,
        options: {},
      });
      await waitForProject(app);

      await chooseMenuItem(app, 'File', 'file.importCsv');
      await chooseFileToOpen(app, tablePath);
      await waitForToast(app, 'Imported 2 region(s) into a new project');

      // Saved, so that the back end can export the very project the page holds.
      const projectPath = join(home, 'exchange.vorelith.json');
      await chooseMenuItem(app, 'File', 'file.saveAs');
      await chooseFileToSave(app, projectPath);
      await waitForToast(app, 'Project saved');
      const { project } = await dispatch('vorelith_load_project', { path: projectPath });
      assert.deepEqual(
        project.regions.map((region) => region.name),
        ['Core', 'Cache'],
      );
      assert.equal(project.leakageModels.length, 1);
      await waitForTitle(app, `Vorelith — ${project.projectName}`);

      await dismissToasts(app);
      await chooseMenuItem(app, 'File', 'file.exportCsv');
      const dialog = await waitInPage(
        app,
        "return document.querySelector('[data-testid=export-csv-dialog]')",
        'the CSV export dialog',
      );
      await clickButton(dialog, 'Advanced Options');
      await sleep(500);
      await app.screenshot('exchange-export-csv-dialog');
      await clickButton(dialog, 'Export');
      // Findings that are warnings ask first.
      const asked = await app.driver.executeScript(
        "return document.querySelector('[data-testid=export-warnings-confirmation]')",
      );
      if (asked) await clickButton(asked, 'Export Anyway');
      const csvPath = join(home, 'regions.csv');
      await chooseFileToSave(app, csvPath);
      await waitForToast(app, 'Exported 2 region(s)');
      const expectedCsv = join(home, 'expected.csv');
      await dispatch('vorelith_export_csv', { project, path: expectedCsv, options: {} });
      assert.deepEqual(await readFile(csvPath), await readFile(expectedCsv));

      await chooseMenuItem(app, 'File', 'file.exportEcxml');
      const ecxmlPath = join(home, 'die.ecxml');
      await chooseFileToSave(app, ecxmlPath);
      await waitForToast(app, 'Exported 2 region(s) to ECXML');
      assert.equal(await xmlRoot(app, await readFile(ecxmlPath, 'utf8')), 'neutralXML');

      await chooseMenuItem(app, 'File', 'file.exportLeakageXml');
      const leakagePath = join(home, 'models.xml');
      await chooseFileToSave(app, leakagePath);
      await waitForToast(app, 'Exported 1 leakage model(s) for FloEFD Engineering Database');
      const leakageXml = await readFile(leakagePath, 'utf8');
      assert.doesNotMatch(await xmlRoot(app, leakageXml), /^error/);
      assert.match(leakageXml, /Core leakage/);

      await chooseMenuItem(app, 'File', 'file.exportDieImage');
      const picturePath = join(home, 'die_regions.png');
      // The dialog opens at once, before the picture is drawn; it paints a moment after it shows.
      const saveDialog = await waitForWindowTitled(await app.pid(), 'Save File');
      await sleep(1000);
      await grabWindow(saveDialog, 'exchange-die-image-save-dialog');
      await chooseFileToSave(app, picturePath);
      // The picture is drawn and encoded once a path is chosen, which takes a while on a busy machine.
      await waitForToast(app, 'Die regions image exported', 90_000);
      await app.screenshot('exchange-die-image-exported');
      const picture = await readFile(picturePath);
      // The square die: 2400 layout pixels drawn at scale 2.
      assert.deepEqual(pngSize(picture), { width: 4800, height: 4800 });
      await copyFile(picturePath, join(artifactsDir, 'exchange-die-regions.png'));
    } finally {
      await app.stop();
    }
  });
});
