// The application frame on the real program: menus, panels, status bar, the theme and the close flow.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { makeHome, sleep, startApp } from './support/app.mjs';
import { srgbOf } from './support/colours.mjs';
import { waitForProject, waitInPage } from './support/page.mjs';
import { watchWindowFrames } from './support/window-frames.mjs';
import { findWindow, sendCloseRequest } from './support/x11.mjs';

// The window's colour in the toolkit's default theme, shown until something else is painted.
const kToolkitGrey = [0xf6, 0xf5, 0xf4];

// Lets the web view paint what the last step changed before a screenshot.
const settle = () => sleep(500);

async function themeOf(app) {
  return app.driver.executeScript(
    'return [document.documentElement.className, getComputedStyle(document.body).backgroundColor]',
  );
}

// Drags with the left button from (x, y) sideways by `dx` pixels in steps, as the user does.
async function dragFrom(app, x, y, dx) {
  const steps = 5;
  let actions = app.driver.actions().move({ x, y }).press();
  for (let step = 1; step <= steps; step++)
    actions = actions.move({ x: x + Math.round((dx * step) / steps), y });
  await actions.release().perform();
}

const panelWidth = (app, id) =>
  app.driver.executeScript(
    `return Math.round(document.querySelector('[data-testid=${id}]').getBoundingClientRect().width)`,
  );

// Types into the die's name field, the first edit the page commits to the project.
async function editProject(app) {
  await app.driver.findElement(By.css('[data-testid="die-settings"] input')).sendKeys('X');
  await waitInPage(
    app,
    "return document.querySelector('[data-testid=window-title]').textContent.endsWith(' *')",
    'the unsaved mark',
  );
}

function unsavedChangesDialog(app) {
  return app.driver.executeScript("return document.querySelector('[data-testid=unsaved-changes-dialog]')");
}

async function chooseInDialog(app, label) {
  const dialog = await waitInPage(
    app,
    "return document.querySelector('[data-testid=unsaved-changes-dialog]')",
    'the dialog',
  );
  const buttons = await dialog.findElements(By.css('button'));
  for (const button of buttons) if ((await button.getText()) === label) return button.click();
  throw new Error(`the dialog has no button "${label}"`);
}

async function closeFromWindowSystem(app) {
  await sendCloseRequest(await findWindow(await app.pid()));
}

// Runs `body` on a freshly started program and always stops it: one program at a time.
async function withApp(body, options) {
  const app = await startApp(options);
  try {
    await waitForProject(app);
    await body(app);
  } finally {
    await app.stop();
  }
}

describe('the application frame', () => {
  it('shows its menus, the three panels, the status bar and the project, and collapses the side panels', () =>
    withApp(async (app) => {
      const menus = await app.driver.executeScript(
        "return [...document.querySelectorAll('[data-testid=menu-bar] > button')].map((b) => b.textContent)",
      );
      assert.deepEqual(menus, ['File', 'Edit', 'View', 'Leakage', 'Help']);
      for (const id of ['sidebar', 'main', 'properties', 'status-bar']) {
        const element = await app.driver.findElement(By.css(`[data-testid="${id}"]`));
        assert.ok(await element.isDisplayed(), `${id} is shown`);
      }
      const title = await app.driver.findElement(By.css('[data-testid="window-title"]')).getText();
      assert.equal(title, 'Vorelith — Untitled');
      const widths = await app.driver.executeScript(
        "return ['sidebar', 'properties'].map((id) => Math.round(document.querySelector(`[data-testid=${id}]`).getBoundingClientRect().width))",
      );
      assert.deepEqual(widths, [260, 300]);
      await settle();
      await app.screenshot('frame-light');

      await app.driver.findElement(By.css('[data-testid="menu-bar"] > button')).click();
      const items = await waitInPage(
        app,
        "const items = [...document.querySelectorAll('[role=menuitem][data-command-id]')]; return items.length && items.map((i) => [i.dataset.commandId, i.hasAttribute('data-disabled')])",
        'the File menu',
      );
      const disabled = Object.fromEntries(items);
      assert.equal(disabled['file.exit'], false);
      assert.equal(disabled['file.save'], true);
      await settle();
      await app.screenshot('frame-light-file-menu');
      await app.driver.actions().sendKeys(Key.ESCAPE).perform();

      await app.driver.findElement(By.css('[aria-label="Collapse sidebar"]')).click();
      await waitInPage(app, `return document.querySelector('[aria-label="Expand sidebar"]')`, 'the collapse');
      assert.equal(await panelWidth(app, 'sidebar'), 0);
      // The collapsed panel's separator is still there to grab, inward of the window's resize strip.
      assert.equal(
        await app.driver.executeScript(
          'return document.elementFromPoint(6, innerHeight / 2)?.dataset.testid ?? null',
        ),
        'sidebar-separator',
      );
      await app.driver.actions().keyDown(Key.CONTROL).sendKeys('b').keyUp(Key.CONTROL).perform();
      await waitInPage(app, `return document.querySelector('[aria-label="Collapse sidebar"]')`, 'the expansion');
      assert.equal(await panelWidth(app, 'sidebar'), 260);

      // Dragging a collapsed panel's separator, pressed beside the window's resize strip, past half the
      // panel's minimum reopens the panel at its minimum and leaves the other panel as it was.
      await app.driver.actions().keyDown(Key.CONTROL).sendKeys('b').keyUp(Key.CONTROL).perform();
      await waitInPage(app, `return document.querySelector('[aria-label="Expand sidebar"]')`, 'the collapse');
      const [right, middle] = await app.driver.executeScript('return [innerWidth, Math.round(innerHeight / 2)]');
      await dragFrom(app, 7, middle, 150);
      await waitInPage(app, `return document.querySelector('[aria-label="Collapse sidebar"]')`, 'the drag open');
      assert.deepEqual([await panelWidth(app, 'sidebar'), await panelWidth(app, 'properties')], [200, 300]);

      await app.driver.findElement(By.css('[aria-label="Collapse properties panel"]')).click();
      await waitInPage(app, `return document.querySelector('[aria-label="Expand properties panel"]')`, 'the collapse');
      await dragFrom(app, right - 8, middle, -150);
      await waitInPage(app, `return document.querySelector('[aria-label="Collapse properties panel"]')`, 'the drag open');
      assert.deepEqual([await panelWidth(app, 'sidebar'), await panelWidth(app, 'properties')], [200, 240]);
    }));

  it('switches to the dark theme, closes at once while the project is clean, and keeps the theme after a restart', async () => {
    const home = await makeHome();
    let lightRgb;
    await withApp(
      async (app) => {
        const [lightClass, lightBackground] = await themeOf(app);
        assert.equal(lightClass, 'light');
        lightRgb = srgbOf(lightBackground);
        await app.driver.findElement(By.css('[data-testid="theme-toggle"]')).click();
        const [darkClass, darkBackground] = await themeOf(app);
        assert.equal(darkClass, 'dark');
        assert.notEqual(darkBackground, lightBackground);
        await settle();
        await app.screenshot('frame-dark');
        await closeFromWindowSystem(app);
        assert.equal(await app.exitStatus(), 0);
      },
      { home },
    );

    // Every frame of the window from the moment it shows: neither the page's light background nor the
    // toolkit's light grey shows, not even before the page has painted.
    const frames = watchWindowFrames([lightRgb, kToolkitGrey]);
    await withApp(
      async (app) => {
        await waitInPage(
          app,
          "return document.documentElement.classList.contains('dark')",
          'the dark theme',
        );
        await settle();
        const lightShares = await frames.stop();
        assert.ok(lightShares.length >= 2, `only ${lightShares.length} frames were grabbed`);
        assert.deepEqual(
          lightShares.filter((share) => share > 0.05),
          [],
          `shares of the light colours in the frames: ${lightShares.map((share) => share.toFixed(3))}`,
        );
        assert.equal((await themeOf(app))[0], 'dark');
        const toggle = await app.driver.findElement(By.css('[data-testid="theme-toggle"]'));
        assert.equal(await toggle.getAttribute('aria-label'), 'Dark theme — click to switch to light');
      },
      { home },
    ).finally(() => frames.stop());
  });

  it("asks before closing a project with unsaved changes: Cancel keeps the window, Don't Save closes it", () =>
    withApp(async (app) => {
      await editProject(app);
      await closeFromWindowSystem(app);
      await waitInPage(app, "return document.querySelector('[data-testid=unsaved-changes-dialog]')", 'the dialog');
      await settle();
      await app.screenshot('frame-unsaved-changes');
      await chooseInDialog(app, 'Cancel');
      await waitInPage(
        app,
        "return !document.querySelector('[data-testid=unsaved-changes-dialog]')",
        'closing the dialog',
      );
      await sleep(500);
      assert.equal(await app.isRunning(), true);
      assert.equal(await unsavedChangesDialog(app), null);

      await closeFromWindowSystem(app);
      // The window goes away under the click, so the driver may not see the click finish.
      await chooseInDialog(app, "Don't Save").catch(() => {});
      assert.equal(await app.exitStatus(), 0);
    }));
});
