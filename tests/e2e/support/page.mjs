// Driving the page and its native dialogs: waiting for what it shows, menus, toasts, dialogs by keyboard.
import { execFile } from 'node:child_process';
import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';

import { By, Key } from 'selenium-webdriver';

import { artifactsDir, requiredEnv, sleep } from './app.mjs';
import { pngFromPpm } from './png.mjs';
import { findWindow, waitForWindowTitled, xdotool } from './x11.mjs';

const run = promisify(execFile);
const kWaitMs = 15_000;

// Polls `check` (an async function) until it returns something truthy, for up to `ms`.
export async function waitUntil(check, what, ms = kWaitMs) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    const value = await check();
    if (value) return value;
    await sleep(100);
  }
  throw new Error(`${what} did not show within ${ms} ms`);
}

// Polls `probe` (a script body, with `args` as its arguments) until it returns something truthy.
export const waitInPage = (app, probe, what, ...args) =>
  waitUntil(() => app.driver.executeScript(probe, ...args), what);

// Toasts marked seen are hidden and left to the page: removing them behind React breaks the toaster.
const kFreshToasts = "[...document.querySelectorAll('[data-sonner-toast]:not([data-e2e-seen])')]";

export function toastTexts(app) {
  return app.driver.executeScript(`return ${kFreshToasts}.map((toast) => toast.textContent)`);
}

export function waitForToast(app, text, ms = kWaitMs) {
  return waitUntil(
    () =>
      app.driver.executeScript(
        `return ${kFreshToasts}.some((toast) => toast.textContent.includes(arguments[0]))`,
        text,
      ),
    `the toast "${text}"`,
    ms,
  );
}

// Hides the toasts shown so far, so that the next wait sees only new ones.
export function dismissToasts(app) {
  return app.driver.executeScript(
    `for (const toast of ${kFreshToasts}) {
       toast.setAttribute('data-e2e-seen', '');
       toast.style.visibility = 'hidden';
       toast.style.pointerEvents = 'none';
     }`,
  );
}

export function windowTitle(app) {
  return app.driver.findElement(By.css('[data-testid=window-title]')).getText();
}

async function openMenu(app, label) {
  const trigger = await waitInPage(
    app,
    `return [...document.querySelectorAll('[data-testid=menu-bar] > button')]
       .find((trigger) => trigger.textContent.trim() === arguments[0])`,
    `the menu "${label}"`,
    label,
  );
  await trigger.click();
}

// Chooses a menu item by its command id. The click is not awaited beyond the page's answer: the item may
// open a native dialog, which holds the page's script until it is answered.
export async function chooseMenuItem(app, menu, commandId) {
  await openMenu(app, menu);
  const item = await waitInPage(
    app,
    'return document.querySelector(`[role=menuitem][data-command-id="${arguments[0]}"]`)',
    `the menu item ${commandId}`,
    commandId,
  );
  await item.click();
}

// Runs a registry command that no menu, key or button starts; not awaited, as it may open a native dialog.
export const runCommandById = (app, id) =>
  app.driver.executeScript('void window.__vorelithRunCommand(arguments[0])', id);

export async function chooseRecentProject(app, path) {
  await openMenu(app, 'File');
  const submenu = await waitInPage(
    app,
    "return document.querySelector('[data-testid=recent-projects]')",
    'the Recent Projects submenu',
  );
  // The submenu opens when the pointer rests on its trigger.
  await app.driver.actions().move({ origin: submenu }).perform();
  const item = await waitInPage(
    app,
    'return [...document.querySelectorAll("[data-recent-path]")].find((item) => item.dataset.recentPath === arguments[0])',
    `the recent project ${path}`,
    path,
  );
  await item.click();
}

// Waits for the native window titled `title`, focuses it and sends `keys`: a key name, or {type: text}.
export async function answerNativeDialog(app, title, keys, { screenshot } = {}) {
  // The dialog may open only after a long piece of work: until it shows, keys would go to the page.
  await waitForWindowTitled(await app.pid(), title);
  const dialog = await findWindow(await app.pid(), title);
  // A dialog takes keys only once it is mapped and focused; under load that takes a while.
  await sleep(1000);
  await xdotool('windowfocus', '--sync', dialog);
  await sleep(200);
  if (screenshot) await grabWindow(dialog, screenshot);
  for (const key of keys) {
    if (key.type) await xdotool('type', '--delay', 30, key.type);
    else await xdotool('key', '--window', dialog, key);
    await sleep(200);
  }
}

// Answers the native question box titled `title` with `keys` sent to the box itself, where Tab moves
// between its buttons (the main window passes it Return and Escape only).
export async function answerNativeQuestion(app, title, keys, { screenshot } = {}) {
  const question = await waitForWindowTitled(await app.pid(), title);
  await sleep(1000);
  await xdotool('windowfocus', '--sync', question);
  await sleep(200);
  if (screenshot) await grabWindow(question, screenshot);
  for (const key of keys) {
    await xdotool('key', '--window', question, key);
    await sleep(200);
  }
}

// Don't Save in a question box with Cancel, Don't Save and Save, where Save has the focus.
export const answerDontSave = (app, title, options) =>
  answerNativeQuestion(app, title, ['shift+Tab', 'Return'], options);

// Types a path into a GTK open dialog's location field and accepts it.
export function chooseFileToOpen(app, path, title = 'Open File') {
  return answerNativeDialog(app, title, ['ctrl+l', { type: path }, 'Return']);
}

// Replaces the proposed name of a GTK save dialog by a path and accepts it.
export function chooseFileToSave(app, path, title = 'Save File') {
  return answerNativeDialog(app, title, ['ctrl+a', { type: path }, 'Return']);
}

// What window `window` shows on the screen, as a binary PPM picture.
function windowPpm(window) {
  return run(requiredEnv('VORELITH_E2E_GRAB_WINDOW'), [String(window)], {
    encoding: 'buffer',
    timeout: 10_000,
    maxBuffer: 64 * 1024 * 1024,
  }).then(({ stdout }) => stdout);
}

// Keeps a picture of a native window in the artifacts.
export async function grabWindow(window, name) {
  const ppm = await windowPpm(window);
  await mkdir(artifactsDir, { recursive: true });
  await writeFile(join(artifactsDir, `${name}.png`), pngFromPpm(ppm));
}

// The [r, g, b] that window `window` shows on the screen at (x, y) of the window.
export async function windowPixel(window, x, y) {
  const ppm = await windowPpm(window);
  const [header, width] = /^P6\s+(\d+)\s+\d+\s+255\s/.exec(ppm.subarray(0, 64).toString('latin1'));
  const at = header.length + (y * Number(width) + x) * 3;
  return [...ppm.subarray(at, at + 3)];
}

// The names of the sidebar's region rows, in list order, and which of them are shown selected.
export const regionRows = (app) =>
  app.driver.executeScript(
    `return [...document.querySelectorAll('[data-testid=region-list] button')].map((row) =>
       [row.querySelector('.truncate')?.textContent ?? row.textContent, row.getAttribute('aria-pressed') === 'true'])`,
  );

// What the editor's keys could change, as the page shows it: the region rows with their selection, the
// tool pressed in the tool bar and the Lock switch of the selected region.
export const editorKeyState = (app) =>
  app.driver.executeScript(
    `return {
       rows: [...document.querySelectorAll('[data-testid=region-list] button')].map((row) =>
         [row.querySelector('.truncate')?.textContent, row.getAttribute('aria-pressed')]),
       tool: document.querySelector('[data-testid=drawing-toolbar] [data-pressed]')?.getAttribute('aria-label') ?? null,
       locked: document.querySelector('[role=switch][aria-label=Lock]')?.getAttribute('aria-checked') ?? null,
     };`,
  );

// Presses, into whatever has the focus, the editor keys that change a selected region, the tool or the
// history: Delete, L, Ctrl+D, Ctrl+A, 2, G, Ctrl+Z.
export async function pressEditorKeys(app) {
  await app.driver.actions().sendKeys(Key.DELETE, 'l', '2', 'g').perform();
  for (const key of ['d', 'a', 'z'])
    await app.driver.actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL).perform();
  await settle();
}

// The count of canvas pixels in the colour [r, g, b] (within 2 per channel).
export const canvasPixelsOf = (app, rgb) =>
  app.driver.executeScript(
    `const [r, g, b] = arguments[0];
     let count = 0;
     for (const canvas of document.querySelectorAll('[data-testid=die-canvas] canvas')) {
       const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
       for (let i = 0; i < data.length; i += 4)
         if (Math.abs(data[i] - r) <= 2 && Math.abs(data[i + 1] - g) <= 2 && Math.abs(data[i + 2] - b) <= 2) count++;
     }
     return count;`,
    rgb,
  );

// Lets the web view paint what the last step changed.
export const settle = () => sleep(400);

export const waitForProject = (app) =>
  waitInPage(app, "return document.querySelector('[data-testid=project-name]')?.textContent", 'a project');

export const waitForTitle = (app, title) =>
  waitInPage(
    app,
    "return document.querySelector('[data-testid=window-title]').textContent === arguments[0]",
    `the title "${title}"`,
    title,
  );

// The die view's box [left, top, width, height] once its canvas has painted at the view's own size.
export const paintedCanvasBox = (app) =>
  waitInPage(
    app,
    `const view = document.querySelector('[data-testid=die-canvas]');
     const canvas = view?.querySelector('canvas');
     if (!canvas) return null;
     const rect = view.getBoundingClientRect();
     return canvas.style.width === rect.width + 'px' && canvas.style.height === rect.height + 'px' &&
       [rect.left, rect.top, rect.width, rect.height];`,
    'a painted canvas',
  );

// The fitted die: the canvas centre in the window and one grid cell in pixels. The fitted die fills the
// shorter side of the view less its 15 % margin, and the default die has ten cells on each side.
export async function fittedDie(app) {
  const [left, top, width, height] = await paintedCanvasBox(app);
  return {
    centre: { x: left + width / 2, y: top + height / 2 },
    cellPx: Math.min(width, height) / 1.15 / 10,
  };
}

// Draws a rectangle of 4 x 3 cells around the canvas centre with the rectangle tool.
export async function drawRectangle(app) {
  const { centre, cellPx } = await fittedDie(app);
  const at = (dx, dy) => ({
    x: Math.round(centre.x + dx * cellPx),
    y: Math.round(centre.y + dy * cellPx),
  });
  await sleep(300);
  await app.driver.actions().sendKeys('2').perform();
  for (const [dx, dy] of [
    [-2, -2],
    [2, 1],
  ])
    await app.driver.actions().move(at(dx, dy)).press().release().pause(400).perform();
  await waitForToast(app, 'Region created');
}

