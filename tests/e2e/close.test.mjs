import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { sleep, startApp } from './support/app.mjs';
import { findWindow, sendCloseRequest } from './support/x11.mjs';

const kCloseEvent = 'vorelith://close-requested';

describe('close requests', () => {
  test('reach a listening page as the event, every time, and never close the window by themselves', async () => {
    const app = await startApp();
    try {
      const window = await findWindow(await app.pid());
      // The logo is a document of the app without the application in it: the injected bridge is there,
      // and the only listener of the close event is this test's.
      await app.driver.get('vorelith://app/logo.svg');
      await app.executeAsync(`
        const done = arguments[arguments.length - 1];
        window.__closeEvents = [];
        window.__vorelith.listen(${JSON.stringify(kCloseEvent)}, (payload) => window.__closeEvents.push(payload))
          .then((unlisten) => { window.__stopListening = unlisten; done(); });`);

      for (const expected of [[null], [null, null]]) {
        await sendCloseRequest(window);
        await sleep(500);
        assert.equal(await app.isRunning(), true);
        assert.deepEqual(await app.driver.executeScript('return window.__closeEvents'), expected);
      }

      // A page that does not listen (it failed to load) cannot decide: the request closes the window.
      await app.executeAsync(
        'const done = arguments[arguments.length - 1]; window.__stopListening().then(done);',
      );
      await sendCloseRequest(window);
      assert.equal(await app.exitStatus(), 0);
    } finally {
      await app.stop();
    }
  });

  test('on the application with a clean project close the window through the page, with status 0', async () => {
    const app = await startApp();
    try {
      const window = await findWindow(await app.pid());
      await sleep(500);
      await sendCloseRequest(window);
      assert.equal(await app.exitStatus(), 0);
    } finally {
      await app.stop();
    }
  });

  test('destroying the window ends the process with status 0', async () => {
    const app = await startApp();
    try {
      await app.destroyWindow();
      assert.equal(await app.exitStatus(), 0);
    } finally {
      await app.stop();
    }
  });
});
