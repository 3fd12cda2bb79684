import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { makeHome, sleep, startApp } from './support/app.mjs';

// A 2 x 2 red PNG.
const kRedPng = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEUlEQVR4nGP4z8DwnwGMgRQAH+4D/dJQfRoAAAAASUVORK5CYII=',
  'base64',
);

const asyncBody = (body) =>
  `const done = arguments[arguments.length - 1]; (async () => { ${body} })().then(done, (e) => done({ thrown: String(e) }));`;

describe('the page and its policy', () => {
  let app;

  before(async () => {
    app = await startApp();
  });
  after(() => app?.stop());

  test('is served with a policy that admits nothing from elsewhere', async () => {
    const answer = await app.executeAsync(
      asyncBody(`
        const violations = [];
        document.addEventListener('securitypolicyviolation', (event) => violations.push(event.violatedDirective));
        const policy = (await fetch('/index.html')).headers.get('content-security-policy');
        let evaluated = 'ran';
        try { eval('1'); } catch { evaluated = 'blocked'; }
        const remote = await fetch('https://example.com/').then(() => 'fetched', () => 'blocked');
        const style = document.createElement('style');
        style.textContent = ':root { --e2e-probe: 1; }';
        document.head.append(style);
        const inlineStyle = style.sheet ? 'applied' : 'blocked';
        style.remove();
        await new Promise((resolve) => setTimeout(resolve, 200));
        return { policy, evaluated, remote, inlineStyle, violations };`),
    );
    assert.match(answer.policy, /^default-src 'self'; img-src 'self' vorelith-asset: blob: data:/);
    assert.doesNotMatch(answer.policy, /https?:|\*/);
    assert.equal(answer.evaluated, 'blocked');
    assert.equal(answer.remote, 'blocked');
    // The toasts' library and the theme switch add style elements at run time.
    assert.equal(answer.inlineStyle, 'applied');
    assert.ok(answer.violations.includes('connect-src'), `violations: ${answer.violations}`);
  });

  test('stays on the app when something tries to navigate away', async () => {
    for (const target of ['https://example.com/', 'file:///etc/hostname', 'about:blank']) {
      await app.driver.executeScript(`location.href = ${JSON.stringify(target)}`);
      await sleep(300);
      assert.equal(
        await app.driver.executeScript('return location.href'),
        'vorelith://app/index.html',
      );
    }
  });

  test('shows a local picture through the asset scheme, for images only', async () => {
    const picture = join(app.home, 'die photo.png');
    const text = join(app.home, 'notes.txt');
    await writeFile(picture, kRedPng);
    await writeFile(text, 'not a picture');
    const answer = await app.executeAsync(
      asyncBody(`
        const load = (path) => new Promise((resolve) => {
          const image = new Image();
          image.crossOrigin = 'anonymous';
          image.onload = () => {
            const canvas = document.createElement('canvas');
            canvas.width = canvas.height = 2;
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            resolve({ size: [image.naturalWidth, image.naturalHeight], pixel: [...context.getImageData(0, 0, 1, 1).data] });
          };
          image.onerror = () => resolve('refused');
          image.src = window.__vorelith.assetUrl(path);
        });
        return {
          picture: await load(${JSON.stringify(picture)}),
          text: await load(${JSON.stringify(text)}),
          missing: await load(${JSON.stringify(join(app.home, 'missing.png'))}),
          fetched: await fetch(window.__vorelith.assetUrl(${JSON.stringify(picture)})).then(() => 'fetched', () => 'blocked'),
        };`),
    );
    assert.deepEqual(answer.picture, { size: [2, 2], pixel: [255, 0, 0, 255] });
    assert.equal(answer.text, 'refused');
    assert.equal(answer.missing, 'refused');
    assert.equal(answer.fetched, 'blocked');
  });
});

describe('local storage', () => {
  test('persists from one run of the program to the next', async () => {
    const home = await makeHome();
    const value = `probe-${Date.now()}`;
    const first = await startApp({ home });
    try {
      await first.driver.executeScript(
        `localStorage.setItem('vorelith:e2e-probe', ${JSON.stringify(value)})`,
      );
      await first.destroyWindow();
      assert.equal(await first.exitStatus(), 0);
    } finally {
      await first.stop();
    }
    const second = await startApp({ home });
    try {
      assert.equal(
        await second.driver.executeScript(`return localStorage.getItem('vorelith:e2e-probe')`),
        value,
      );
    } finally {
      await second.stop();
    }
  });
});
