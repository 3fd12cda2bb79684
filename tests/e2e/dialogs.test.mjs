import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { sleep, startApp } from './support/app.mjs';
import {
  answerNativeQuestion,
  chooseMenuItem,
  drawRectangle,
  editorKeyState,
  pressEditorKeys,
  runCommandById,
  settle,
  waitForProject,
  waitInPage,
} from './support/page.mjs';
import { findWindow, xdotool } from './support/x11.mjs';

// Starts a dialog call in the page, then answers the native dialog titled `title` with `keys`.
async function answerDialog(app, call, title, keys) {
  const answer = app.executeAsync(`
    const done = arguments[arguments.length - 1];
    ${call}.then((value) => done({ ok: value }), (error) => done({ error }));`);
  const dialog = await findWindow(await app.pid(), title);
  await sleep(500);
  await xdotool('windowfocus', '--sync', dialog);
  for (const key of keys) {
    if (key.type) await xdotool('type', '--delay', 30, key.type);
    else await xdotool('key', '--window', dialog, key);
    await sleep(200);
  }
  return answer;
}

describe('the dialog service', () => {
  let app;

  before(async () => {
    app = await startApp();
  });
  after(() => app?.stop());

  test('asks a question with the page own labels and answers from the button chosen', async () => {
    const ask = (title) =>
      `window.__vorelith.dialog.ask('Replace the file?', { title: ${JSON.stringify(title)}, kind: 'warning', okLabel: 'Replace', cancelLabel: 'Keep' })`;
    assert.deepEqual(await answerDialog(app, ask('Replace One'), 'Replace One', ['Return']), {
      ok: true,
    });
    assert.deepEqual(await answerDialog(app, ask('Replace Two'), 'Replace Two', ['Escape']), {
      ok: false,
    });
  });

  test('offers a third button between cancel and OK, answered as "other"', async () => {
    const ask = (title) =>
      `window.__vorelith.dialog.ask('Save first?', { title: ${JSON.stringify(title)}, kind: 'warning', okLabel: 'Save', otherLabel: "Don't Save", cancelLabel: 'Cancel' })`;
    for (const [title, keys, expected] of [
      ['Save One', ['Return'], true],
      ['Save Two', ['shift+Tab', 'Return'], 'other'],
      ['Save Three', ['Tab', 'Return'], false],
    ]) {
      const answer = app.executeAsync(`
        const done = arguments[arguments.length - 1];
        ${ask(title)}.then((value) => done({ ok: value }), (error) => done({ error }));`);
      await answerNativeQuestion(app, title, keys);
      assert.deepEqual(await answer, { ok: expected }, title);
    }
  });

  test('saves under a bare name with the extension of the chosen filter', async () => {
    const call = `window.__vorelith.dialog.save({ title: 'Export Regions', defaultPath: ${JSON.stringify(join(app.home, 'regions'))},
      filters: [{ name: 'CSV', extensions: ['csv'] }] })`;
    assert.deepEqual(await answerDialog(app, call, 'Export Regions', ['Return']), {
      ok: join(app.home, 'regions.csv'),
    });
  });

  test('asks before a name completed with the extension replaces an existing file', async () => {
    const existing = join(app.home, 'existing.csv');
    await writeFile(existing, 'old');
    const call = `window.__vorelith.dialog.save({ title: 'Export Existing', defaultPath: ${JSON.stringify(join(app.home, 'existing'))},
      filters: [{ name: 'CSV', extensions: ['csv'] }] })`;
    for (const [key, expected] of [
      ['Escape', { ok: null }],
      ['alt+r', { ok: existing }],
    ]) {
      const answer = app.executeAsync(`
        const done = arguments[arguments.length - 1];
        ${call}.then((value) => done({ ok: value }), (error) => done({ error }));`);
      const chooser = await findWindow(await app.pid(), 'Export Existing');
      await sleep(500);
      await xdotool('key', '--window', chooser, 'Return');
      const question = await findWindow(await app.pid(), 'Replace File');
      // The question box takes keys only once it is mapped and focused; under load that takes a while.
      await sleep(1000);
      await xdotool('windowfocus', '--sync', question);
      await sleep(200);
      await xdotool('key', key);
      assert.deepEqual(await answer, expected);
    }
    assert.equal(await readFile(existing, 'utf8'), 'old');
  });

  test('opens the file chosen, or null when cancelled', async () => {
    const picture = join(app.home, 'floorplan.png');
    await writeFile(picture, 'x');
    const call = `window.__vorelith.dialog.open({ title: 'Open Picture', filters: [{ name: 'Images', extensions: ['png'] }] })`;
    assert.deepEqual(
      await answerDialog(app, call, 'Open Picture', ['ctrl+l', { type: picture }, 'Return']),
      { ok: picture },
    );
    assert.deepEqual(await answerDialog(app, call, 'Open Picture', ['Escape']), { ok: null });
  });
});

describe('keys while a dialog of the page is open', () => {
  let app;

  before(async () => {
    app = await startApp();
    await waitForProject(app);
    await drawRectangle(app);
    await app.driver.actions().sendKeys('1').perform();
  });
  after(() => app?.stop());

  const opened = (testId) =>
    waitInPage(app, `return document.querySelector('[data-testid=${testId}]')`, testId);
  const closed = (testId) =>
    waitInPage(app, `return !document.querySelector('[data-testid=${testId}]')`, `${testId} closed`);
  // Puts the focus on a button of the dialog, where the keys then go.
  const focusButton = (testId, label) =>
    app.driver.executeScript(
      `const button = [...document.querySelectorAll('[data-testid=${testId}] button')]
         .find((b) => (b.getAttribute('aria-label') ?? b.textContent.trim()) === arguments[0]);
       button.focus();
       return document.activeElement === button;`,
      label,
    );

  for (const [name, open, testId, button] of [
    ['About', () => chooseMenuItem(app, 'Help', 'help.about'), 'about-dialog', 'Close'],
    ['Rename Region', () => runCommandById(app, 'region.rename'), 'rename-region-dialog', 'Cancel'],
    ['Split Region', () => runCommandById(app, 'region.split'), 'split-region-dialog', 'Cancel'],
  ]) {
    test(`${name}: the editor keys change nothing behind it, and its Escape only closes it`, async () => {
      await app.driver.findElement(By.css('[data-testid=region-list] button')).click();
      await app.driver.actions().sendKeys('1').perform();
      const before = await editorKeyState(app);
      assert.deepEqual(before, { rows: [['Region_1', 'true']], tool: 'Select', locked: 'false' });
      await open();
      await opened(testId);
      await settle();
      assert.equal(await focusButton(testId, button), true);
      await pressEditorKeys(app);
      assert.ok(await app.driver.executeScript(`return document.querySelector('[data-testid=${testId}]')`));
      await app.driver.actions().sendKeys(Key.ESCAPE).perform();
      await closed(testId);
      await settle();
      assert.deepEqual(await editorKeyState(app), before);
    });
  }
});
