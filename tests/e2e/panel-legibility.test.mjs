// The side panels stay legible and usable: the region list's selection stands out in both themes, and
// every panel control keeps a usable size in the smallest window with both side panels at their minimum.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { makeHome, sleep, startApp } from './support/app.mjs';
import { contrastRatio, srgbOf } from './support/colours.mjs';
import { settle, waitInPage } from './support/page.mjs';
import { openProject, region, saveProject, square } from './support/projects.mjs';
import { switchTheme } from './support/theme.mjs';

// Each row of the region list: whether it is selected, and the contrast of its fill and of its border
// against the sidebar behind it.
async function rowContrasts(app) {
  const { sidebar, rows } = await app.driver.executeScript(
    `const list = document.querySelector('[data-testid=region-list]');
     let sidebar = 'rgba(0, 0, 0, 0)';
     // The colour behind the list: that of the nearest element around it that paints a background.
     for (let node = list.parentElement; node && ['rgba(0, 0, 0, 0)', 'transparent'].includes(sidebar); node = node.parentElement)
       sidebar = getComputedStyle(node).backgroundColor;
     const rows = [...list.querySelectorAll('button')].map((row) => {
       const style = getComputedStyle(row);
       const border = Number.parseFloat(style.borderTopWidth) > 0 ? style.borderTopColor : 'rgba(0, 0, 0, 0)';
       return [row.getAttribute('aria-pressed') === 'true', style.backgroundColor, border];
     });
     return { sidebar, rows };`,
  );
  const sidebarRgb = srgbOf(sidebar);
  // Transparent parts show the sidebar through them.
  return rows.map(([selected, fill, border]) => ({
    selected,
    fill: contrastRatio(srgbOf(fill, sidebarRgb), sidebarRgb),
    border: contrastRatio(srgbOf(border, sidebarRgb), sidebarRgb),
  }));
}

function assertSelectionStandsOut(rows, expectedSelection, theme) {
  assert.deepEqual(
    rows.map((row) => row.selected),
    expectedSelection,
    `${theme}: the selected rows`,
  );
  for (const [index, row] of rows.entries()) {
    const strongest = Math.max(row.fill, row.border);
    if (row.selected)
      assert.ok(
        strongest >= 3,
        `${theme}: selected row ${index + 1} stands off at ${strongest.toFixed(2)}:1`,
      );
    else
      assert.ok(
        strongest < 1.5,
        `${theme}: unselected row ${index + 1} is marked at ${strongest.toFixed(2)}:1`,
      );
  }
}

// Drags the separator with the test id `id` sideways by `dx` pixels, as the user does with the mouse.
async function dragSeparator(app, id, dx) {
  // The separator has no width of its own: its grip lies around its line.
  const [x, y] = await app.driver.executeScript(
    `const box = document.querySelector('[data-testid=' + arguments[0] + ']').getBoundingClientRect();
     return [Math.round(box.left), Math.round(box.top + box.height / 2)];`,
    id,
  );
  await app.driver
    .actions()
    .move({ x, y })
    .press()
    .move({ x: x + Math.round(dx / 2), y })
    .move({ x: x + dx, y })
    .release()
    .perform();
  await sleep(300);
}

const panelWidth = (app, id) =>
  app.driver.executeScript(
    `return Math.round(document.querySelector('[data-testid=${id}]').getBoundingClientRect().width)`,
  );

// The controls of both side panels that are cut by their panel's edge, narrower than `minWidthPx`, or
// whose text does not fit them; each as a line naming the control.
function unusableControls(app, minWidthPx) {
  return app.driver.executeScript(
    `const found = [];
     for (const id of ['sidebar', 'properties']) {
       const panel = document.querySelector('[data-testid=' + id + ']').getBoundingClientRect();
       for (const control of document.querySelectorAll('[data-testid=' + id + '] :is(input, button, select, [role=switch], [role=combobox])')) {
         const box = control.getBoundingClientRect();
         // Hidden inputs behind switches and selects are not the controls the user sees.
         if ((box.width === 0 && box.height === 0) || control.closest('[aria-hidden=true]')) continue;
         const name = id + ': ' + (control.getAttribute('aria-label') || control.id || control.textContent.trim() || control.outerHTML.slice(0, 60));
         if (box.left < panel.left - 0.5 || box.right > panel.right + 0.5) found.push(name + ' is cut by the panel edge');
         if (box.width < arguments[0]) found.push(name + ' is ' + box.width.toFixed(1) + ' px wide');
         if (control.tagName === 'INPUT' && control.scrollWidth > control.clientWidth + 1) found.push(name + ' cuts its text "' + control.value + '"');
       }
     }
     return found;`,
    minWidthPx,
  );
}

describe('the legibility of the side panels', () => {
  let app;
  let home;
  before(async () => {
    home = await makeHome();
    app = await startApp({ home });
    const path = join(home, 'three-regions.vorelith.json');
    await saveProject(
      path,
      'Three',
      [
        region(0, square(0.005, 0.005), { name: 'Core' }),
        region(1, square(0.02, 0.005), { name: 'Cache' }),
        region(2, square(0.005, 0.02), { name: 'Fixed', locked: true }),
      ],
      10,
    );
    await openProject(app, path, 3);
  });
  after(() => app?.stop());

  it('marks the selected and the multi-selected rows of the region list clearly in both themes', async () => {
    for (const theme of ['light', 'dark']) {
      if (theme === 'dark') await switchTheme(app, 'dark');
      const rows = await app.driver.findElements(By.css('[data-testid=region-list] button'));
      await rows[1].click();
      await waitInPage(
        app,
        "return document.querySelector('[data-testid=status-selection]')?.textContent.startsWith('1 selected')",
        'one selected',
      );
      // The pointer away from the list, so that no row shows its hover colour.
      await app.driver.actions().move({ x: 700, y: 10 }).perform();
      await settle();
      assertSelectionStandsOut(await rowContrasts(app), [false, true, false], theme);

      // Select All takes the unlocked regions.
      await app.driver.actions().keyDown(Key.CONTROL).sendKeys('a').keyUp(Key.CONTROL).perform();
      await waitInPage(
        app,
        "return document.querySelector('[data-testid=status-selection]')?.textContent.startsWith('2 selected')",
        'two selected',
      );
      await settle();
      assertSelectionStandsOut(await rowContrasts(app), [true, true, false], theme);
      await app.screenshot(`panels-region-list-selection-${theme}`);
    }
    await switchTheme(app, 'light');
  });

  it('keeps every panel control usable at 1100 x 700 with both side panels at their minimum width', async () => {
    await (await app.driver.findElements(By.css('[data-testid=region-list] button')))[0].click();
    await app.driver.manage().window().setRect({ width: 1100, height: 700 });
    await waitInPage(
      app,
      'return innerWidth === 1100 && innerHeight === 700',
      'the smallest window',
    );
    // Dragged past their minimum, but not far enough to collapse them.
    await dragSeparator(app, 'sidebar-separator', -80);
    await dragSeparator(app, 'properties-separator', 80);
    assert.deepEqual(
      [await panelWidth(app, 'sidebar'), await panelWidth(app, 'properties')],
      [200, 240],
    );
    await settle();
    await app.screenshot('panels-smallest-window');
    assert.deepEqual(await unusableControls(app, 16), []);
    const slider = await app.driver.findElement(By.css('[aria-label="Preview temperature"]'));
    assert.ok((await slider.getRect()).width >= 64, 'the temperature slider keeps a usable track');
    const colour = await app.driver.findElement(By.css('[aria-label="Colour"]'));
    assert.equal(await colour.getAttribute('value'), '#4285F4');
  });
});
