// Projects as documents on the real program: Save As, the Unsaved Changes dialog's Save, Open Recent,
// File > Open with the autosave recovery question, and New Project. The native dialogs are answered by
// keyboard.
import assert from 'node:assert/strict';
import { mkdir, readFile, utimes } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, it } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { makeHome, startApp } from './support/app.mjs';
import { dispatch } from './support/dispatch.mjs';
import {
  answerDontSave,
  answerNativeDialog,
  drawRectangle,
  chooseFileToOpen,
  chooseFileToSave,
  chooseMenuItem,
  chooseRecentProject,
  dismissToasts,
  waitForToast,
  waitForProject,
  waitForTitle,
  waitInPage,
  windowTitle,
} from './support/page.mjs';
import { findWindow, sendCloseRequest, waitForWindowTitled } from './support/x11.mjs';

async function renameDie(app, suffix) {
  const field = await app.driver.findElement(By.css('[data-testid="die-settings"] input'));
  await field.sendKeys(suffix);
  await field.sendKeys('\n');
  await waitInPage(
    app,
    "return document.querySelector('[data-testid=window-title]').textContent.endsWith(' *')",
    'the unsaved mark',
  );
}

async function chooseInUnsavedDialog(app, label) {
  const dialog = await waitInPage(
    app,
    "return document.querySelector('[data-testid=unsaved-changes-dialog]')",
    'the Unsaved Changes dialog',
  );
  for (const button of await dialog.findElements(By.css('button')))
    if ((await button.getText()) === label) return button.click();
  throw new Error(`the dialog has no button "${label}"`);
}

// The die settings' field texts, in order, and the cell size line.
const dieSettings = (app) =>
  app.driver.executeScript(
    `const section = document.querySelector('[data-testid=die-settings]');
     return [[...section.querySelectorAll('input')].map((input) => input.value),
       section.querySelector('[data-testid=cell-size]').textContent];`,
  );

describe('project documents', () => {
  it('saves as a project file, saves from the close question, reopens it from Open Recent and recovers the autosave copy', async () => {
    const home = await makeHome();
    const path = join(home, 'chip.vorelith.json');

    let app = await startApp({ home });
    try {
      await waitForProject(app);
      await drawRectangle(app);
      await chooseMenuItem(app, 'File', 'file.saveAs');
      // A bare name takes the filter's extension.
      await chooseFileToSave(app, join(home, 'chip'));
      await waitForToast(app, 'Project saved');
      await waitForTitle(app, 'Vorelith — Untitled');

      // The file is what the back end writes for the project it holds.
      const saved = await readFile(path, 'utf8');
      const { project, issues } = await dispatch('vorelith_load_project', { path });
      assert.deepEqual(issues, []);
      assert.deepEqual(
        project.regions.map((region) => [region.name, region.polygon.vertices.length]),
        [['Region_1', 4]],
      );
      await mkdir(join(home, 'again'));
      const again = join(home, 'again', 'chip.vorelith.json');
      await dispatch('vorelith_save_project', { project, path: again });
      assert.equal(saved, await readFile(again, 'utf8'));

      await renameDie(app, ' B');
      await sendCloseRequest(await findWindow(await app.pid()));
      // The window goes away under the click, so the driver may not see the click finish.
      await chooseInUnsavedDialog(app, 'Save').catch(() => {});
      assert.equal(await app.exitStatus(), 0);
    } finally {
      await app.stop();
    }
    const reopened = await dispatch('vorelith_load_project', { path });
    assert.equal(reopened.project.projectName, 'Die B');

    app = await startApp({ home });
    try {
      await waitForProject(app);
      await chooseRecentProject(app, path);
      await waitForToast(app, 'Project opened');
      await waitForTitle(app, 'Vorelith — Die B');

      // A newer autosave copy, as the timer writes it.
      const copy = `${path}.autosave`;
      await dispatch('vorelith_save_project', {
        project: { ...reopened.project, projectName: 'Recovered' },
        path: copy,
      });
      const later = new Date(Date.now() + 60_000);
      await utimes(copy, later, later);

      await dismissToasts(app);
      await chooseMenuItem(app, 'File', 'file.open');
      await chooseFileToOpen(app, path);
      await answerNativeDialog(app, 'Recover Autosave', ['Return'], {
        screenshot: 'documents-recover-autosave',
      });
      await waitForToast(app, 'Autosave restored');
      await waitForTitle(app, 'Vorelith — Recovered *');

      // Over the restored, unsaved copy Open asks first; then the main file is chosen.
      await dismissToasts(app);
      await chooseMenuItem(app, 'File', 'file.open');
      await chooseFileToOpen(app, path);
      await answerDontSave(app, 'Open Project');
      await answerNativeDialog(app, 'Recover Autosave', ['Escape']);
      await waitForToast(app, 'Project opened');
      await waitForTitle(app, 'Vorelith — Die B');
      assert.equal(await windowTitle(app), 'Vorelith — Die B');
    } finally {
      await app.stop();
    }
  });

  it('creates a project through File > New, asking first over unsaved changes', async () => {
    const app = await startApp();
    try {
      await waitForProject(app);
      await drawRectangle(app);
      await waitForTitle(app, 'Vorelith — Untitled *');

      await chooseMenuItem(app, 'File', 'file.new');
      const dialog = await waitInPage(
        app,
        "return document.querySelector('[data-testid=new-project-dialog]')",
        'the New Project dialog',
      );
      for (const [label, text] of [
        ['Project Name', 'Chip N'],
        ['Length (mm)', '30'],
        ['Width (mm)', '20'],
        ['Grid N', '6'],
      ]) {
        const input = await dialog.findElement(
          By.xpath(`.//label[text()="${label}"]/following-sibling::input`),
        );
        await input.sendKeys(Key.chord(Key.CONTROL, 'a'));
        await input.sendKeys(Key.BACK_SPACE);
        await input.sendKeys(text);
      }
      await app.screenshot('documents-new-project-dialog');
      for (const button of await dialog.findElements(By.css('button')))
        if ((await button.getText()) === 'Create') await button.click();
      // Keys sent before the question is up would go to the page.
      await waitForWindowTitled(await app.pid(), 'New Project');
      await answerDontSave(app, 'New Project', {
        screenshot: 'documents-new-project-discard-question',
      });

      await waitForTitle(app, 'Vorelith — Chip N');
      await waitInPage(
        app,
        "return document.querySelector('[data-testid=status-regions]')?.textContent === '0 Regions'",
        'an empty region list',
      );
      assert.equal(
        await app.driver.findElement(By.css('[data-testid=status-save-state]')).getText(),
        'Saved',
      );
      // 30 x 20 mm in 6 cells along the longer side.
      assert.deepEqual(await dieSettings(app), [
        ['Chip N', '30', '20', '0.8', '6'],
        'Cell 5 × 5 mm',
      ]);
      await app.screenshot('documents-new-project-created');
    } finally {
      await app.stop();
    }
  });
});
