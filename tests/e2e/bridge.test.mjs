import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { sleep, startApp } from './support/app.mjs';

// Runs one bridge call in the page: {ok: value} or {error: rejection}.
const settle = (call) => `
  const done = arguments[arguments.length - 1];
  Promise.resolve().then(() => ${call}).then((value) => done({ ok: value }), (error) => done({ error }));`;

describe('the page bridge', () => {
  let app;

  before(async () => {
    app = await startApp();
  });
  after(() => app?.stop());

  test('marks the page and offers a frozen API', async () => {
    const [marker, frozen, keys] = await app.driver.executeScript(`
      return [window.__VORELITH_SHELL__, Object.isFrozen(window.__vorelith) && Object.isFrozen(window.__vorelith.window),
              Object.keys(window.__vorelith).sort()];`);
    assert.equal(marker, true);
    assert.equal(frozen, true);
    assert.deepEqual(keys, [
      'assetUrl',
      'dialog',
      'invoke',
      'invokeJson',
      'invokeUploaded',
      'listen',
      'opener',
      'window',
    ]);
  });

  test('invokes a command and resolves with its result', async () => {
    const answer = await app.executeAsync(
      settle(`window.__vorelith.invoke('vorelith_default_project', {})`),
    );
    assert.equal(answer.ok.projectName, 'Untitled');
    // The same with the arguments given as JSON text.
    const grid = await app.executeAsync(
      settle(
        `window.__vorelith.invokeJson('vorelith_compute_grid', '{"lengthXMm":10,"widthYMm":5,"longestEdgeCount":10}')`,
      ),
    );
    assert.deepEqual([grid.ok.nx, grid.ok.ny], [10, 5]);
  });

  test('rejects an unknown command, and a known name in other letter case, with a text', async () => {
    for (const name of ['vorelith_nope', 'Vorelith_Default_Project']) {
      const answer = await app.executeAsync(
        settle(`window.__vorelith.invoke(${JSON.stringify(name)}, {})`),
      );
      assert.equal(answer.error, `command ${name} not found`);
    }
  });

  test('rejects with the argument-error text or with the AppError object', async () => {
    const missing = await app.executeAsync(
      settle(
        `window.__vorelith.invoke('vorelith_compute_grid', { lengthXMm: 42.5, widthYMm: 42.5 })`,
      ),
    );
    assert.equal(typeof missing.error, 'string');
    assert.match(
      missing.error,
      /^invalid args `longestEdgeCount` for command `vorelith_compute_grid`: /,
    );
    const failed = await app.executeAsync(
      settle(
        `window.__vorelith.invoke('vorelith_compute_grid', { lengthXMm: 1, widthYMm: 1, longestEdgeCount: 0 })`,
      ),
    );
    assert.deepEqual(failed.error, {
      kind: 'invalidInput',
      message: 'Grid count N must be in the range 1..1000',
    });
  });

  test('answers the same text for arguments in pieces as for the whole text, pieces sent once', async () => {
    const replies = await app.executeAsync(`
      const done = arguments[arguments.length - 1];
      // The new pieces' texts follow the envelope, each after a U+0001.
      const post = (args, ...texts) => window.webkit.messageHandlers.vorelith.postMessage(
        JSON.stringify({ op: 'invoke', cmd: 'vorelith_validate', session: 'pieces', args }) +
          texts.map((text) => '\\u0001' + text).join(''));
      window.__vorelith.invoke('vorelith_default_project', {}).then(async (project) => {
        const region = (k) => JSON.stringify({
          id: 'r' + k, name: 'Region ' + k, dynamicPowerW: 0.01, deratingFactor: 1, leakageModelId: null,
          leakagePowerAtT0OverrideW: null, priority: 1, goalMode: 'off', averageTemperatureGoalK: null,
          maximumTemperatureGoalK: null, color: '#4080c0',
          polygon: { vertices: Array.from({ length: 12 }, (_, v) => ({ xM: 0.001 * k + 0.0001 * (v % 3), yM: 0.0001 * v })) },
        });
        const [head, tail] = JSON.stringify({ project: { ...project, regions: ['@'] } }).split('"@"');
        const [a, b, c] = [region(1), region(2), region(3)];
        done([
          await post([head + a + ',' + b + tail]),
          await post([head, [0], ',', [1], tail], a, b),
          await post([head, 0, ',', 1, tail]),
          await post([head + a + ',' + c + tail]),
          await post([head, 0, ',', [2], tail], c),
          await post([head, 1, tail]),
        ]);
      });`);
    assert.match(replies[0], /^\{"ok":true,"value":\{"issues":/);
    assert.equal(replies[1], replies[0]);
    assert.equal(replies[2], replies[0]);
    assert.notEqual(replies[3], replies[0]);
    assert.equal(replies[4], replies[3]);
    // b was not among the pieces of the last invoke that had any.
    assert.deepEqual(JSON.parse(replies[5]), {
      ok: false,
      error: 'invalid request for operation invoke: the shell holds no argument piece 1',
    });
  });

  test('refuses every request that the bridge does not name', async () => {
    for (const op of ['eval', 'window.close', 'window.setSize', 'fs.readFile']) {
      const answer = await app.executeAsync(
        settle(`window.webkit.messageHandlers.vorelith.postMessage(JSON.stringify({ op: ${JSON.stringify(op)} }))
                  .then((reply) => JSON.parse(reply)).then((reply) => reply.ok ? reply.value : Promise.reject(reply.error))`),
      );
      assert.equal(answer.error, `operation ${op} is not allowed`);
    }
  });

  test('tells the page of resizes and of the maximized state', async () => {
    await app.executeAsync(
      settle(
        `window.__vorelith.window.onResized(() => { window.__resized = (window.__resized ?? 0) + 1; })`,
      ),
    );
    await app.driver.manage().window().setRect({ width: 1200, height: 800 });
    await sleep(500);
    assert.ok((await app.driver.executeScript('return window.__resized')) >= 1);
    const maximized = await app.executeAsync(settle(`window.__vorelith.window.isMaximized()`));
    assert.equal(maximized.ok, false);
  });

  test('refuses a move drag when no mouse button is held', async () => {
    const answer = await app.executeAsync(settle(`window.__vorelith.window.startDragging()`));
    assert.equal(answer.error, 'no mouse button is held in the window');
  });
});
