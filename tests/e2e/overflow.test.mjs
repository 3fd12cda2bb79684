// Totals beyond the range of a double on the real program: the back end writes them as null, and the
// page keeps showing the project, marks each such figure as an overflow, keeps the exponent of the huge
// ones, and still asks about unsaved changes on a close request.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, it } from 'node:test';

import { By } from 'selenium-webdriver';

import { makeHome, startApp } from './support/app.mjs';
import { regionRows, waitInPage } from './support/page.mjs';
import { openProject, region, saveProject, square } from './support/projects.mjs';
import { findWindow, sendCloseRequest } from './support/x11.mjs';

// The text and tooltip of an element of the page, found by a CSS selector.
const readout = (app, selector) =>
  app.driver.executeScript(
    `const element = document.querySelector(arguments[0]);
     return element && [element.textContent, element.title];`,
    selector,
  );

describe('totals that overflow', () => {
  it('leave the page, the figures marked as overflows, and the close question', async () => {
    const home = await makeHome();
    const folder = join(home, 'huge');
    await mkdir(folder);
    const path = join(folder, 'huge.vorelith.json');
    await saveProject(
      path,
      'Huge',
      [
        region(0, square(0.005, 0.005), { dynamicPowerW: 1e308 }),
        region(1, square(0.015, 0.005), { dynamicPowerW: 1e308 }),
        region(2, square(0.025, 0.005), { dynamicPowerW: 5.2964792253217927e300 }),
      ],
      10,
    );

    const app = await startApp({ home });
    try {
      await openProject(app, path, 3);
      const total = await waitInPage(
        app,
        `const total = document.querySelector('[data-testid=status-total]');
         return total?.textContent === 'overflow W Total' && [total.textContent, total.title];`,
        'the overflowing total in the status bar',
      );
      assert.match(total[1], /^Overflow: /);
      assert.deepEqual(await readout(app, '[data-testid=status-dynamic]'), [
        'overflow W Dyn',
        total[1],
      ]);
      const summary = await app.driver.findElement(By.css('[data-testid=project-summary]'));
      assert.match(await summary.getText(), /Total Power\s*overflow W/);
      // Each region's own power is finite and keeps its exponent.
      assert.deepEqual(
        (await regionRows(app)).map(([name]) => name),
        ['Region_1', 'Region_2', 'Region_3'],
      );
      assert.deepEqual(
        await app.driver.executeScript(
          `return [...document.querySelectorAll('[data-testid=region-list] button')]
             .map((row) => row.lastElementChild.textContent)`,
        ),
        ['1e+308', '1e+308', '5.2964792253217927e+300'],
      );
      await app.screenshot('overflow-totals');

      // An unsaved change, then a close request: the question is asked and Cancel keeps the window.
      const name = await app.driver.findElement(By.css('[data-testid="die-settings"] input'));
      await name.sendKeys(' B');
      await sendCloseRequest(await findWindow(await app.pid()));
      const dialog = await waitInPage(
        app,
        "return document.querySelector('[data-testid=unsaved-changes-dialog]')",
        'the Unsaved Changes dialog',
      );
      await app.screenshot('overflow-close-question');
      const buttons = await dialog.findElements(By.css('button'));
      const labels = await Promise.all(buttons.map((button) => button.getText()));
      assert.deepEqual(labels, ['Cancel', "Don't Save", 'Save']);
      await buttons[0].click();
      await waitInPage(
        app,
        "return !document.querySelector('[data-testid=unsaved-changes-dialog]')",
        'the question closed',
      );
      assert.equal(await app.isRunning(), true);
      assert.equal((await readout(app, '[data-testid=status-total]'))[0], 'overflow W Total');
    } finally {
      await app.stop();
    }
  });
});
