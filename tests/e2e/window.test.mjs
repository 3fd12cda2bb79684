import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { sleep, startApp } from './support/app.mjs';
import { findWindow, geometry, property, screenSize, xdotool } from './support/x11.mjs';

describe('the main window', () => {
  let app;
  let window;

  before(async () => {
    app = await startApp();
    window = await findWindow(await app.pid());
  });
  after(() => app?.stop());

  test('opens frameless and centred at 1440 x 900 with its title and icon', async () => {
    await app.screenshot('main-window');
    const box = await geometry(window);
    assert.equal(box.width, 1440);
    assert.equal(box.height, 900);
    const screen = await screenSize();
    assert.equal(box.x, Math.floor((screen.width - 1440) / 2));
    assert.equal(box.y, Math.floor((screen.height - 900) / 2));
    // No system title bar: the Motif hints ask for no decorations (flags 0x2, decorations 0).
    assert.match(await property(window, '_MOTIF_WM_HINTS'), /= 0x2, 0x0, 0x0/);
    assert.match(await property(window, '_NET_WM_NAME'), /= "Vorelith"$/m);
    assert.match(await property(window, '_NET_WM_ICON', '32c'), /= 128, 128, /);
    const page = await app.driver.executeScript(
      'return [window.innerWidth, window.innerHeight, location.href]',
    );
    assert.deepEqual(page, [1440, 900, 'vorelith://app/index.html']);
  });

  test('cannot be made smaller than 1100 x 700', async () => {
    assert.match(await property(window, 'WM_NORMAL_HINTS'), /minimum size: 1100 by 700/);
    const rects = app.driver.manage().window();
    await rects.setRect({ width: 800, height: 600 });
    await sleep(300);
    const shrunk = await geometry(window);
    assert.deepEqual([shrunk.width, shrunk.height], [1100, 700]);
    await rects.setRect({ width: 1300, height: 850 });
    await sleep(300);
    const grown = await geometry(window);
    assert.deepEqual([grown.width, grown.height], [1300, 850]);
  });

  test('Ctrl with plus, minus or the wheel does not zoom the web view', async () => {
    await app.driver.executeScript(`
      window.__zoomKeys = [];
      window.addEventListener('keydown', (event) => { if (event.ctrlKey) window.__zoomKeys.push(event.key); }, true);
    `);
    const before = await app.driver.executeScript(
      'return [window.innerWidth, window.devicePixelRatio]',
    );
    await xdotool('windowfocus', '--sync', window);
    await xdotool('mousemove', '--window', window, 700, 450);
    await xdotool(
      'key',
      '--clearmodifiers',
      'ctrl+plus',
      'ctrl+equal',
      'ctrl+minus',
      'ctrl+KP_Add',
    );
    await xdotool('keydown', 'ctrl', 'click', '4', 'click', '4', 'click', '5', 'keyup', 'ctrl');
    await sleep(500);
    const keys = await app.driver.executeScript('return window.__zoomKeys');
    assert.ok(keys.length >= 4, `the page saw the keys: ${keys}`);
    const afterKeys = await app.driver.executeScript(
      'return [window.innerWidth, window.devicePixelRatio]',
    );
    assert.deepEqual(afterKeys, before);
  });

  // The probe elements sit over the page, so the test does not depend on where the page puts its title bar.
  test('a drag region moves the window and a resize strip resizes it', async () => {
    await app.driver.executeScript(`
      const region = document.createElement('div');
      region.setAttribute('data-vorelith-drag-region', 'deep');
      region.style.cssText = 'position:fixed;left:300px;top:300px;width:200px;height:100px;z-index:99999;background:#36c';
      const button = document.createElement('button');
      button.textContent = 'inside';
      region.append(button);
      const strip = document.createElement('div');
      strip.style.cssText = 'position:fixed;left:300px;top:500px;width:200px;height:100px;z-index:99999;background:#c63';
      strip.addEventListener('mousedown', (event) => {
        event.preventDefault();
        window.__vorelith.window.startResizeDragging('SouthEast');
      });
      document.body.append(region, strip);`);
    const start = await geometry(window);
    const drag = async (x, y, dx, dy) => {
      await xdotool('mousemove', '--sync', start.x + x, start.y + y);
      await xdotool('mousedown', '1');
      await sleep(300);
      for (let step = 1; step <= 5; step++) {
        await xdotool(
          'mousemove',
          '--sync',
          start.x + x + (dx * step) / 5,
          start.y + y + (dy * step) / 5,
        );
        await sleep(50);
      }
      await xdotool('mouseup', '1');
      await sleep(300);
    };

    await drag(310, 310, 100, 50); // on the button inside the region
    assert.deepEqual(await geometry(window), start);

    await drag(450, 350, 100, 50);
    const moved = await geometry(window);
    assert.deepEqual(
      [moved.x - start.x, moved.y - start.y, moved.width, moved.height],
      [100, 50, start.width, start.height],
    );

    await drag(450 + 100, 550 + 50, 120, 60);
    const resized = await geometry(window);
    assert.deepEqual(
      [resized.x, resized.y, resized.width, resized.height],
      [moved.x, moved.y, start.width + 120, start.height + 60],
    );
    await app.screenshot('after-drags');
  });
});
