// The leakage model manager on the real program: an analytical model created, drawn and typeset, a table
// model made from a CSV file through the native open dialog, and a model bound to a region, whose
// leakage reaches the status bar.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { sleep, startApp } from './support/app.mjs';
import {
  chooseFileToOpen,
  chooseMenuItem,
  dismissToasts,
  drawRectangle,
  runCommandById,
  waitForProject,
  waitForToast,
  waitInPage,
  waitUntil,
} from './support/page.mjs';

const settle = () => sleep(500);

function dialogField(app, label) {
  return app.driver.findElement(
    By.xpath(
      `//*[@data-testid="leakage-model-dialog"]//label[normalize-space()="${label}"][not(ancestor::*[@hidden])]/following-sibling::input`,
    ),
  );
}

// The fields of a tab just chosen are replaced while its panel settles: find the field again until it
// takes the keys.
async function replaceText(app, label, text) {
  const deadline = Date.now() + 5_000;
  for (;;) {
    try {
      const field = await dialogField(app, label);
      await field.click();
      await field.sendKeys(Key.chord(Key.CONTROL, 'a'));
      await field.sendKeys(text);
      return;
    } catch (error) {
      const settling = ['ElementNotInteractableError', 'StaleElementReferenceError'];
      if (!settling.includes(error.name) || Date.now() > deadline) throw error;
      await sleep(100);
    }
  }
}

function dialogButton(app, text) {
  return app.driver.findElement(
    By.xpath(`//*[@data-testid="leakage-model-dialog"]//button[normalize-space()="${text}"]`),
  );
}

// The number of painted pixels of the curve chart, once the preview has answered.
function curvePixels(app) {
  return waitInPage(
    app,
    `const canvas = document.querySelector('[data-testid=leakage-curve]');
     if (!canvas || canvas.width < 2) return 0;
     const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
     let painted = 0;
     for (let k = 3; k < data.length; k += 4) if (data[k] > 0) painted += 1;
     return painted;`,
    'the leakage curve',
  );
}

describe('the leakage model manager', () => {
  let app;

  before(async () => {
    app = await startApp();
    await waitForProject(app);
  });
  after(() => app?.stop());

  it('creates an analytical model with its formula typeset and its curve drawn', async () => {
    await chooseMenuItem(app, 'Leakage', 'leakage.manage');
    await waitInPage(
      app,
      "return document.querySelector('[data-testid=leakage-model-dialog]')",
      'the manager',
    );
    await replaceText(app, 'Name', 'Core leakage');
    await replaceText(app, 'T0 (°C)', '25');
    await replaceText(app, 'P0 (W) — optional', '0.5');
    assert.ok((await curvePixels(app)) > 200, 'the curve of the new form is drawn');
    const typeset = await waitInPage(
      app,
      `return document.fonts.ready.then(() => ({
         display: document.querySelectorAll('[data-testid=leakage-model-dialog] .katex-display .katex-html').length,
         errors: document.querySelectorAll('[data-testid=leakage-model-dialog] .katex-error').length,
         fonts: [...document.fonts].some((face) => face.family.includes('KaTeX') && face.status === 'loaded'),
       }))`,
      'the typeset formula',
    );
    assert.deepEqual(typeset, { display: 1, errors: 0, fonts: true });
    await settle();
    await app.screenshot('leakage-manager-analytical');
    await dialogButton(app, 'Create').click();
    await waitForToast(app, 'Model created');
    assert.equal(await dialogButton(app, 'Save').isDisplayed(), true);
    const choices = await app.driver.executeScript(
      "return [...document.querySelectorAll('[data-testid=leakage-model-choices] button')].map((b) => b.textContent)",
    );
    assert.deepEqual(choices, ['Core leakage', '+ New']);
  });

  it('imports a table from a CSV file through the open dialog and creates a table model', async () => {
    const csv = join(app.home, 'cache-leakage.csv');
    await writeFile(csv, 'temperature,multiplier\n25,1\n85,2.5\n105,4\n');
    await dismissToasts(app);
    await dialogButton(app, '+ New').click();
    const tableTab = await app.driver.findElement(
      By.xpath(
        '//*[@data-testid="leakage-model-dialog"]//*[@role="tab"][normalize-space()="Table"]',
      ),
    );
    await app.driver.actions().move({ origin: tableTab }).press().release().perform();
    await waitInPage(
      app,
      "return document.querySelector('[data-testid=leakage-model-dialog] [role=tab][aria-selected=true]')?.textContent === 'Table'",
      'the table tab',
    );
    await replaceText(app, 'Name', 'Cache table');
    await dialogButton(app, 'Import from CSV').click();
    await chooseFileToOpen(app, csv);
    await waitForToast(app, 'Imported 3 data point(s)');
    const rows = await app.driver.executeScript(
      `return [...document.querySelectorAll('[data-testid=leakage-table] tbody tr')]
         .map((row) => [...row.querySelectorAll('input')].map((input) => input.value))`,
    );
    assert.deepEqual(rows, [
      ['25', '1'],
      ['85', '2.5'],
      ['105', '4'],
    ]);
    assert.ok((await curvePixels(app)) > 200, 'the table curve is drawn');
    await settle();
    await app.screenshot('leakage-manager-table');
    await dialogButton(app, 'Create').click();
    await waitForToast(app, 'Model created');
    const models = await app.driver.executeScript(
      "return [...document.querySelectorAll('[data-testid=leakage-model-list] button')].map((b) => b.textContent)",
    );
    assert.deepEqual(models, ['Core leakageAnalytical', 'Cache tableTable']);
    await dialogButton(app, 'Close').click();
    await waitInPage(
      app,
      "return !document.querySelector('[data-testid=leakage-model-dialog]')",
      'the manager closed',
    );
  });

  it('saves the model it shows after the list changed under it', async () => {
    const choices = () =>
      app.driver.executeScript(
        "return [...document.querySelectorAll('[data-testid=leakage-model-choices] button')].map((b) => b.textContent)",
      );
    const choose = async (name) => {
      await app.driver
        .findElement(
          By.xpath(
            `//*[@data-testid="leakage-model-choices"]//button[normalize-space()="${name}"]`,
          ),
        )
        .click();
      await waitInPage(
        app,
        `return document.querySelector('[data-testid=leakage-model-choices] [aria-current=true]')?.textContent === arguments[0]`,
        `the model ${name} shown`,
        name,
      );
    };
    await chooseMenuItem(app, 'Leakage', 'leakage.manage');
    await waitInPage(
      app,
      "return document.querySelector('[data-testid=leakage-model-dialog]')",
      'the manager',
    );
    await dismissToasts(app);
    await dialogButton(app, '+ New').click();
    await replaceText(app, 'Name', 'Logic');
    await dialogButton(app, 'Create').click();
    await waitForToast(app, 'Model created');
    assert.deepEqual(await choices(), ['Core leakage', 'Cache table', 'Logic', '+ New']);

    // Delete the first, show the one now second, and undo the delete with the dialog open.
    await choose('Core leakage');
    await dialogButton(app, 'Delete').click();
    const confirmation = await waitInPage(
      app,
      "return document.querySelector('[data-testid=delete-model-dialog]')",
      'the delete question',
    );
    await confirmation.findElement(By.xpath(".//button[normalize-space()='Delete']")).click();
    await choose('Logic');
    await runCommandById(app, 'edit.undo');
    await waitUntil(
      async () => (await choices()).length === 4,
      'the deleted model back in the list',
    );
    assert.equal(await (await dialogField(app, 'Name')).getAttribute('value'), 'Logic');
    await replaceText(app, 'Name', 'Logic edited');
    await dialogButton(app, 'Save').click();
    await waitForToast(app, 'Model updated');
    assert.deepEqual(await choices(), ['Core leakage', 'Cache table', 'Logic edited', '+ New']);
    await settle();
    await app.screenshot('leakage-manager-after-undo');
    await dialogButton(app, 'Close').click();
  });

  it('binds a model to a region, and its leakage reaches the status bar', async () => {
    await drawRectangle(app);
    const leakage = () =>
      app.driver.executeScript(
        "return document.querySelector('[data-testid=status-leakage]')?.textContent",
      );
    assert.equal(await leakage(), '0 W Leak @85°C');
    const select = await app.driver.findElement(
      By.xpath(
        '//*[@data-testid="properties"]//label[normalize-space()="Leakage Model"]/following::select[1]',
      ),
    );
    await select.findElement(By.xpath('./option[normalize-space()="Core leakage"]')).click();
    // 0.5 W × (358.15 / 298.15) × e^(0.01 × 60) at the preview temperature of 85 °C.
    await waitInPage(
      app,
      "return document.querySelector('[data-testid=status-leakage]')?.textContent === '1.094 W Leak @85°C'",
      'the bound leakage',
    );
    await settle();
    await app.screenshot('leakage-bound-region');
  });
});
