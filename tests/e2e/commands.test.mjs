import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { startApp } from './support/app.mjs';
import { findWindow, sendCloseRequest } from './support/x11.mjs';

const kCloseEvent = 'vorelith://close-requested';

// Defines window.__longArgs: a validation request that keeps the back end busy for a while (a project
// of 800 regions of 60 vertices), window.__longArgsTimes(copies), the same with its regions repeated,
// and window.__track(name, promise), which records in window.__order
// the order in which the answers arrive.
const kSetUp = `
  const done = arguments[arguments.length - 1];
  window.__vorelith.invoke('vorelith_default_project', {}).then((project) => {
    for (let k = 0; k < 800; k += 1) {
      const x = (k % 60) * 0.001;
      const y = Math.floor(k / 60) * 0.001;
      const vertices = [];
      for (let v = 0; v < 60; v += 1) {
        const angle = (2 * Math.PI * v) / 60;
        vertices.push({ xM: x + 0.0005 + 0.0004 * Math.cos(angle), yM: y + 0.0005 + 0.0004 * Math.sin(angle) });
      }
      project.regions.push({
        id: 'r' + k, name: 'Region ' + k, polygon: { vertices }, dynamicPowerW: 0.01, deratingFactor: 1,
        leakageModelId: null, leakagePowerAtT0OverrideW: null, priority: 1, goalMode: 'off',
        averageTemperatureGoalK: null, maximumTemperatureGoalK: null, color: '#4080c0',
      });
    }
    window.__longArgs = { project };
    // The request with its regions repeated \`copies\` times side by side, a longer command.
    window.__longArgsTimes = (copies) => ({
      project: {
        ...project,
        regions: Array.from({ length: copies }, (_, copy) =>
          project.regions.map((region) => ({
            ...region,
            id: region.id + '-' + copy,
            polygon: { vertices: region.polygon.vertices.map(({ xM, yM }) => ({ xM: xM + 0.06 * copy, yM })) },
          })),
        ).flat(),
      },
    });
    window.__order = [];
    window.__track = (name, promise) =>
      promise.then(() => window.__order.push(name), () => window.__order.push(name + ' (rejected)'));
    done();
  });`;

describe('commands run beside the window', () => {
  let app;

  before(async () => {
    app = await startApp();
    // A document of the app without the application in it: only this test's calls reach the back end.
    await app.driver.get('vorelith://app/logo.svg');
    await app.executeAsync(kSetUp);
  });
  after(() => app?.stop());

  test('a window operation sent while a long command runs is answered first; commands answer in order', async () => {
    const order = await app.executeAsync(`
      const done = arguments[arguments.length - 1];
      const bridge = window.__vorelith;
      Promise.all([
        __track('validate', bridge.invoke('vorelith_validate', __longArgs)),
        __track('isMaximized', bridge.window.isMaximized()),
        __track('listen', bridge.listen('vorelith://nothing', () => {})),
        __track('default project', bridge.invoke('vorelith_default_project', {})),
        __track('grid', bridge.invoke('vorelith_compute_grid', { lengthXMm: 1, widthYMm: 1, longestEdgeCount: 0 })),
        __track('not found', bridge.invoke('vorelith_nope', {})),
      ]).then(() => done(__order.splice(0)));`);
    assert.deepEqual(order, [
      'isMaximized',
      'listen',
      'validate',
      'default project',
      'grid (rejected)',
      'not found (rejected)',
    ]);
  });

  test('a close request during a long command reaches the page before the command answers', async () => {
    const window = await findWindow(await app.pid());
    // However fast the build validates, the command lasts about two seconds.
    await app.executeAsync(`
      const done = arguments[arguments.length - 1];
      window.__vorelith.listen(${JSON.stringify(kCloseEvent)}, () => window.__order.push('close requested'))
        .then(async () => {
          // The first request also warms the back end up; the second is timed.
          await window.__vorelith.invoke('vorelith_validate', __longArgsTimes(1));
          const start = performance.now();
          await window.__vorelith.invoke('vorelith_validate', __longArgsTimes(1));
          const copies = Math.min(50, Math.max(2, Math.ceil(2000 / Math.max(1, performance.now() - start))));
          window.__running = __track('validate', window.__vorelith.invoke('vorelith_validate', __longArgsTimes(copies)));
          done();
        });`);
    await sendCloseRequest(window);
    const order = await app.executeAsync(`
      const done = arguments[arguments.length - 1];
      window.__running.then(() => done(__order.splice(0)));`);
    assert.deepEqual(order, ['close requested', 'validate']);
    assert.equal(await app.isRunning(), true);
  });

  test('destroying the window while a command runs ends the process with status 0', async () => {
    await app.driver.executeScript(`
      window.__vorelith.invoke('vorelith_validate', __longArgs);
      setTimeout(() => window.__vorelith.window.destroy(), 50);`);
    assert.equal(await app.exitStatus(), 0);
  });
});
