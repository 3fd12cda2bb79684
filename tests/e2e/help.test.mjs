// The help screen on the real program: opened from the Help menu, its topics, the in-document link, the
// pictures and KaTeX's fonts under the page's policy, both themes, and the way back to the same editor.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { sleep, startApp } from './support/app.mjs';
import {
  drawRectangle,
  editorKeyState,
  pressEditorKeys,
  waitForProject,
  waitInPage,
} from './support/page.mjs';
import { switchTheme } from './support/theme.mjs';



const asyncBody = (body) =>
  `const done = arguments[arguments.length - 1]; (async () => { ${body} })().then(done, (e) => done({ thrown: String(e) }));`;

// Lets the web view paint what the last step changed before a screenshot.
const settle = () => sleep(400);

async function chooseMenuItem(app, menu, commandId) {
  for (const button of await app.driver.findElements(By.css('[data-testid="menu-bar"] > button'))) {
    if ((await button.getText()) !== menu) continue;
    await button.click();
    // The menu opens with a short transition that ignores presses: wait until it has ended.
    const item = await waitInPage(
      app,
      `const item = document.querySelector('[role=menuitem][data-command-id="' + arguments[0] + '"]');
       return item && !item.closest('[data-starting-style]') && item;`,
      `the menu item ${commandId}`,
      commandId,
    );
    await sleep(200);
    return item.click();
  }
  throw new Error(`the menu bar has no menu "${menu}"`);
}

const shownHeading = (app) =>
  app.driver.executeScript(
    "return document.querySelector('[data-testid=help-view] h1')?.textContent ?? null",
  );

const contentScrollTop = (app) =>
  app.driver.executeScript("return document.querySelector('[data-testid=help-content]').scrollTop");

// The heading's distance from the top of the document pane, in CSS pixels.
const headingOffset = (app, id) =>
  app.driver.executeScript(
    `const pane = document.querySelector('[data-testid=help-content]');
     return Math.round(document.getElementById(arguments[0]).getBoundingClientRect().top - pane.getBoundingClientRect().top);`,
    id,
  );

async function showTopic(app, title) {
  const navigation = await app.driver.findElement(By.css('nav[aria-label="Help navigation"]'));
  for (const button of await navigation.findElements(By.css('button'))) {
    if ((await button.getText()) === title) {
      await button.click();
      await waitInPage(
        app,
        "return document.querySelector('[data-testid=help-view] h1')?.textContent === arguments[0]",
        `the document "${title}"`,
        title,
      );
      return;
    }
  }
  throw new Error(`the help navigation has no topic "${title}"`);
}

// Scrolls the pane so that the element matched by `selector` (the first one) sits near its top.
const scrollPaneTo = (app, selector) =>
  app.driver.executeScript(
    `const pane = document.querySelector('[data-testid=help-content]');
     const element = pane.querySelector(arguments[0]);
     pane.scrollTop += element.getBoundingClientRect().top - pane.getBoundingClientRect().top - 80;`,
    selector,
  );

// Whether a formula (matched by `formula`) and a table lie wholly inside the document pane.
const formulaAndTableInView = (app, formula) =>
  app.driver.executeScript(
    `const pane = document.querySelector('[data-testid=help-content]').getBoundingClientRect();
     const visible = (selector) => [...document.querySelectorAll('[data-testid=help-content] ' + selector)]
       .some((e) => { const r = e.getBoundingClientRect(); return r.top >= pane.top && r.bottom <= pane.bottom; });
     return [visible(arguments[0]), visible('table')];`,
    formula,
  );

// The sidebar's region rows: whether each starts with the name and is shown selected.
const regionRows = (app, name) =>
  app.driver.executeScript(
    "return [...document.querySelectorAll('[data-testid=region-list] button')].map((row) => [row.textContent.startsWith(arguments[0]), row.getAttribute('aria-pressed')])",
    name,
  );

describe('the help screen', () => {
  let app;

  before(async () => {
    app = await startApp();
    await waitForProject(app);
    await app.driver.executeScript(
      "window.__helpViolations = []; document.addEventListener('securitypolicyviolation', (e) => window.__helpViolations.push(e.violatedDirective + ' ' + e.blockedURI));",
    );
  });
  after(() => app?.stop());

  it('opens from the Help menu on each topic and switches topics in its navigation', async () => {
    await chooseMenuItem(app, 'Help', 'help.leakageTheory');
    await waitInPage(
      app,
      "return document.querySelector('[data-testid=help-view]')",
      'the help screen',
    );
    assert.equal(await shownHeading(app), 'Leakage & Power Theory');
    // No panels and no status bar below the title bar.
    assert.equal(
      await app.driver
        .executeScript(
          "return ['sidebar', 'properties', 'status-bar'].filter((id) => document.querySelector(`[data-testid=${id}]`))",
        )
        .then((found) => found.length),
      0,
    );
    const navigation = await app.driver.executeScript(
      `const nav = document.querySelector('nav[aria-label="Help navigation"]');
       return { width: Math.round(nav.getBoundingClientRect().width),
                topics: [...nav.querySelectorAll('button')].map((b) => [b.textContent, b.getAttribute('aria-current')]) };`,
    );
    assert.deepEqual(navigation, {
      width: 240,
      topics: [
        ['Getting Started', null],
        ['Leakage & Power Theory', 'page'],
      ],
    });
    await showTopic(app, 'Getting Started');
    await chooseMenuItem(app, 'Help', 'help.leakageTheory');
    await waitInPage(
      app,
      "return document.querySelector('[data-testid=help-view] h1')?.textContent === 'Leakage & Power Theory'",
      'the theory document from the menu',
    );
    await chooseMenuItem(app, 'Help', 'help.gettingStarted');
    await waitInPage(
      app,
      "return document.querySelector('[data-testid=help-view] h1')?.textContent === 'Getting Started'",
      'Getting Started from the menu',
    );
  });

  it('scrolls the pane to "Import leakage models into FloEFD" from the link, keeping the address', async () => {
    await showTopic(app, 'Getting Started');
    const address = await app.driver.executeScript('return location.href');
    const link = await app.driver.findElement(
      By.css('[data-testid=help-content] a[href="#import-leakage-models-into-floefd"]'),
    );
    await app.driver.executeScript("arguments[0].scrollIntoView({ block: 'center' })", link);
    // Drawn as a link: underlined, in a colour of its own beside the paragraph's.
    const look = await app.driver.executeScript(
      `const style = getComputedStyle(arguments[0]);
       return [style.textDecorationLine, style.color === getComputedStyle(arguments[0].closest('li, p')).color];`,
      link,
    );
    assert.deepEqual(look, ['underline', false]);
    const before = await contentScrollTop(app);
    await link.click();
    await waitInPage(
      app,
      "return document.querySelector('[data-testid=help-content]').scrollTop !== arguments[0]",
      'the pane to scroll',
      before,
    );
    assert.ok((await contentScrollTop(app)) > before);
    // The heading's 1rem scroll margin keeps it 16 px below the pane's top.
    assert.equal(await headingOffset(app, 'import-leakage-models-into-floefd'), 16);
    assert.equal(await app.driver.executeScript('return location.href'), address);
    await settle();
    await app.screenshot('help-link-target-light');
  });

  it('loads the four pictures at their natural sizes and every KaTeX face under the policy', async () => {
    await showTopic(app, 'Getting Started');
    const pictures = await app.executeAsync(
      asyncBody(`
        const images = [...document.querySelectorAll('[data-testid=help-content] img')];
        await Promise.all(images.map((image) => image.decode().catch(() => {})));
        return images.map((image) => [image.getAttribute('src'), image.naturalWidth, image.naturalHeight, image.nextElementSibling?.textContent ?? null]);`),
    );
    assert.deepEqual(
      pictures.map(([src, width, height]) => [src, width, height]),
      [
        ['/help/align_objects.png', 454, 152],
        ['/help/vorelith_define.png', 334, 437],
        ['/help/import_polygons.png', 1490, 254],
        ['/help/import_leakage_model.png', 399, 191],
      ],
    );
    assert.ok(
      pictures.every(([, , , caption]) => caption),
      `captions: ${JSON.stringify(pictures)}`,
    );
    // Served but shown nowhere.
    const toolbar = await app.executeAsync(
      asyncBody(`
        const image = new Image();
        image.src = '/help/quick_toolbar.png';
        await image.decode();
        return [image.naturalWidth > 0, image.naturalHeight > 0];`),
    );
    assert.deepEqual(toolbar, [true, true]);

    await showTopic(app, 'Leakage & Power Theory');
    const fonts = await app.executeAsync(
      asyncBody(`
        await document.fonts.ready;
        const katex = [...document.fonts].filter((face) => face.family.replace(/"/g, '').startsWith('KaTeX_'));
        const usedBeforeLoading = katex.filter((face) => face.status === 'loaded').map((face) => face.family.replace(/"/g, ''));
        const results = await Promise.all(katex.map((face) => face.load().then(() => 'loaded', (e) => 'failed: ' + e)));
        const failed = katex.map((face, i) => [face.family + ' ' + face.weight + ' ' + face.style, results[i]]).filter(([, r]) => r !== 'loaded');
        return { faces: katex.length, usedBeforeLoading: [...new Set(usedBeforeLoading)].sort(), failed };`),
    );
    assert.equal(fonts.faces, 20, JSON.stringify(fonts));
    assert.deepEqual(fonts.failed, []);
    // The formulas on screen have made the web view fetch the faces they use.
    for (const family of ['KaTeX_Main', 'KaTeX_Math'])
      assert.ok(
        fonts.usedBeforeLoading.includes(family),
        `loaded by the formulas: ${fonts.usedBeforeLoading}`,
      );
    const blocked = await app.driver.executeScript('return window.__helpViolations');
    assert.deepEqual(blocked, []);
  });

  it('shows both documents with a formula and a table in view, in both themes', async () => {
    const themes = [];
    for (const theme of ['light', 'dark']) {
      if (theme === 'dark') await switchTheme(app, 'dark');
      await showTopic(app, 'Leakage & Power Theory');
      await scrollPaneTo(app, '.katex-display');
      await settle();
      assert.deepEqual(await formulaAndTableInView(app, '.katex-display'), [true, true], theme);
      await app.screenshot(`help-leakage-theory-${theme}`);

      await showTopic(app, 'Getting Started');
      await scrollPaneTo(app, '#region-properties-right-panel');
      await settle();
      assert.deepEqual(await formulaAndTableInView(app, '.katex'), [true, true], theme);
      await app.screenshot(`help-getting-started-${theme}`);
      themes.push(
        await app.driver.executeScript(
          "return getComputedStyle(document.querySelector('[data-testid=help-content] h1')).color",
        ),
      );
    }
    assert.notEqual(themes[0], themes[1], 'the documents follow the theme');
    await app.driver.findElement(By.css('[data-testid="theme-toggle"]')).click();
  });

  it('goes back to the editor with the same project, history and selection', async () => {
    await app.driver.findElement(By.xpath("//button[normalize-space()='Back to Editor']")).click();
    await waitInPage(
      app,
      "return document.querySelector('[data-testid=die-canvas]')",
      'the editor',
    );
    // A region drawn with the rectangle tool: one commit in the history, selected.
    await drawRectangle(app);
    const editorBefore = {
      regions: await regionRows(app, 'Region_1'),
      title: await app.driver.findElement(By.css('[data-testid=window-title]')).getText(),
    };
    assert.deepEqual(editorBefore.regions, [[true, 'true']]);

    await chooseMenuItem(app, 'Help', 'help.gettingStarted');
    await waitInPage(
      app,
      "return document.querySelector('[data-testid=help-view]')",
      'the help screen',
    );
    await app.driver.findElement(By.xpath("//button[normalize-space()='Back to Editor']")).click();
    await waitInPage(
      app,
      "return document.querySelectorAll('[data-testid=region-list] button').length === 1",
      'the editor again',
    );
    assert.deepEqual(
      {
        regions: await regionRows(app, 'Region_1'),
        title: await app.driver.findElement(By.css('[data-testid=window-title]')).getText(),
      },
      editorBefore,
    );
    // The history survived: one undo removes the region.
    await app.driver.actions().keyDown(Key.CONTROL).sendKeys('z').keyUp(Key.CONTROL).perform();
    await waitInPage(
      app,
      "return document.querySelectorAll('[data-testid=region-list] button').length === 0",
      'the undone region',
    );
  });

  it('lets no editor key change the project, the selection or the tool behind it', async () => {
    await drawRectangle(app);
    await app.driver.actions().sendKeys('1').perform();
    const before = await editorKeyState(app);
    assert.deepEqual(before, { rows: [['Region_1', 'true']], tool: 'Select', locked: 'false' });

    await chooseMenuItem(app, 'Help', 'help.gettingStarted');
    await waitInPage(app, "return document.querySelector('[data-testid=help-view]')", 'the help');
    // The focus on a topic button, as after choosing a topic.
    await showTopic(app, 'Leakage & Power Theory');
    await pressEditorKeys(app);
    await app.driver.findElement(By.xpath("//button[normalize-space()='Back to Editor']")).click();
    await waitInPage(app, "return document.querySelector('[data-testid=die-canvas]')", 'the editor');
    await settle();
    assert.deepEqual(await editorKeyState(app), before);
  });
});
