// The side panels and the status bar on the real program: the default project's summary and counts, and
// die edits that reach the back end's grid and validation.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { sleep, startApp } from './support/app.mjs';
import {
  dismissToasts,
  drawRectangle,
  waitForProject,
  waitForToast,
  waitInPage,
} from './support/page.mjs';



// Waits until the element with the test id reads `expected`.
async function waitForText(app, testId, expected) {
  const probe = `return document.querySelector('[data-testid="${testId}"]')?.textContent === ${JSON.stringify(expected)}`;
  try {
    await waitInPage(app, probe, `"${expected}" in ${testId}`);
  } catch (error) {
    const actual = await app.driver.executeScript(
      `return document.querySelector('[data-testid="${testId}"]')?.textContent`,
    );
    throw new Error(`${error.message}; it reads ${JSON.stringify(actual)}`);
  }
}

function texts(app, selector) {
  return app.driver.executeScript(
    `return [...document.querySelectorAll(${JSON.stringify(selector)})].map((e) => e.textContent)`,
  );
}

function sidebarField(app, label) {
  return app.driver.findElement(
    By.xpath(
      `//*[@data-testid="sidebar"]//label[normalize-space()="${label}"]/following-sibling::input`,
    ),
  );
}

// Replaces the field's text and leaves the field with Tab, as the user does.
async function typeAndLeave(app, label, text) {
  const field = await sidebarField(app, label);
  await field.click();
  // Sent one by one: in a single call after the chord, the text was not taken by the field.
  await field.sendKeys(Key.chord(Key.CONTROL, 'a'));
  await field.sendKeys(text);
  await field.sendKeys(Key.TAB);
}

// Lets the web view paint what the last step changed before a screenshot.
const settle = () => sleep(500);

describe('the side panels and the status bar', () => {
  let app;

  before(async () => {
    app = await startApp();
    await waitForProject(app);
  });
  after(() => app?.stop());

  it('shows the default project in the summary, the sidebar and the status bar', async () => {
    await waitForText(
      app,
      'project-summary',
      'Project Summary @85°CRegions0Total Dynamic0 WTotal Leakage0 WTotal Power0 WCoverage0%',
    );
    assert.equal(
      await app.driver.findElement(By.css('[data-testid="properties-header"]')).getText(),
      'Properties',
    );
    assert.equal(await (await sidebarField(app, 'Length (mm)')).getAttribute('value'), '42.5');
    assert.equal(await (await sidebarField(app, 'Grid N')).getAttribute('value'), '10');
    await waitForText(app, 'cell-size', 'Cell 4.25 × 4.25 mm');
    // The section headers; the palette swatches between them carry no text.
    assert.deepEqual((await texts(app, '[data-testid=sidebar] button')).filter(Boolean), [
      'Die Settings',
      'Power Preview',
      'Display Settings',
      'Reference Image',
      'Regions (0)',
      'Leakage (0)',
    ]);
    const sidebarText = await app.driver.findElement(By.css('[data-testid="sidebar"]')).getText();
    assert.match(sidebarText, /No reference image in this project\./);
    assert.match(sidebarText, /No regions/);
    assert.match(sidebarText, /No leakage models/);

    await waitForText(app, 'status-regions', '0 Regions');
    await waitForText(app, 'status-dynamic', '0 W Dyn');
    await waitForText(app, 'status-leakage', '0 W Leak @85°C');
    await waitForText(app, 'status-total', '0 W Total');
    await waitForText(app, 'status-coverage', '0% coverage');
    await waitForText(app, 'status-selection', '0 selected');
    await waitForText(app, 'status-save-state', 'Saved');
    // A project without regions cannot be exported: one error, found by the back end's validation.
    await waitForText(app, 'error-count', '1');
    assert.deepEqual(await texts(app, '[data-testid=warning-count]'), []);
    await settle();
    await app.screenshot('panels-default');
  });

  it('changes the die and its grid from the sidebar, and validation follows', async () => {
    await typeAndLeave(app, 'Length (mm)', '50');
    await waitForText(app, 'status-save-state', 'Unsaved');
    await waitInPage(
      app,
      "return document.querySelector('[data-testid=window-title]').textContent.endsWith(' *')",
      'the unsaved mark in the title',
    );
    assert.equal(await (await sidebarField(app, 'Length (mm)')).getAttribute('value'), '50');
    // The grid keeps its cells until Grid N is applied again.
    await waitForText(app, 'cell-size', 'Cell 4.25 × 4.25 mm');

    await typeAndLeave(app, 'Grid N', '20');
    await waitForText(app, 'cell-size', 'Cell 2.5 × 2.5 mm');

    await typeAndLeave(app, 'Thickness (mm)', '0');
    await waitForText(app, 'error-count', '2');

    await typeAndLeave(app, 'Length (mm)', 'abc');
    // A refused text says why and gives way to the stored length.
    await waitForToast(app, 'Length (mm) must be a number');
    assert.equal(await (await sidebarField(app, 'Length (mm)')).getAttribute('value'), '50');

    await typeAndLeave(app, 'Temp (°C)', '25');
    await waitForText(app, 'status-leakage', '0 W Leak @25°C');
    await waitForText(
      app,
      'project-summary',
      'Project Summary @25°CRegions0Total Dynamic0 WTotal Leakage0 WTotal Power0 WCoverage0%',
    );
    await settle();
    await app.screenshot('panels-die-edited');
  });

  it('takes back a region field typed with a text it refuses, leaving no undo step', async () => {
    const propertyField = (label) =>
      app.driver.findElement(
        By.xpath(
          `//*[@data-testid="region-properties"]//label[normalize-space()="${label}"]/following::input[1]`,
        ),
      );
    // Each key on its own, as the user types: the field commits each finished number.
    const typeKeysAndLeave = async (label, text, leave) => {
      const field = await propertyField(label);
      await field.click();
      await field.sendKeys(Key.chord(Key.CONTROL, 'a'));
      for (const key of text) await field.sendKeys(key);
      await field.sendKeys(leave);
    };
    const value = async (label) => (await propertyField(label)).getAttribute('value');
    // The tool key must reach the page, not a field the last step left focused.
    await app.driver.findElement(By.css('[data-testid=properties-header]')).click();
    await drawRectangle(app);
    await dismissToasts(app);
    await typeKeysAndLeave('Dynamic Power (W)', '1e400', Key.TAB);
    assert.equal(await value('Dynamic Power (W)'), '0');
    await waitForToast(app, 'Dynamic Power (W) must be a number');
    await typeKeysAndLeave('Priority', '3000000000', Key.ENTER);
    assert.equal(await value('Priority'), '1');
    await waitForToast(app, 'Priority must be a whole number from -2147483648 to 2147483647');
    await waitForText(app, 'status-dynamic', '0 W Dyn');
    // The refused edits left no step: one undo takes back the region itself.
    await app.driver.findElement(By.css('[data-testid=properties-header]')).click();
    const chord = (key) =>
      app.driver.actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL).perform();
    await chord('z');
    await waitForText(app, 'status-regions', '0 Regions');
    await chord('y');
    await waitForText(app, 'status-regions', '1 Regions');
    await waitForText(app, 'status-dynamic', '0 W Dyn');
    // A comma decimal is read whole, as the length fields read it.
    await typeKeysAndLeave('Dynamic Power (W)', '1,5', Key.TAB);
    await waitForText(app, 'status-dynamic', '1.5 W Dyn');
    assert.equal(await value('Dynamic Power (W)'), '1.5');
    await settle();
    await app.screenshot('panels-refused-field');
  });
});
