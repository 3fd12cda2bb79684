import assert from 'node:assert/strict';
import { chmod, mkdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';

import { makeHome, sleep, startApp } from './support/app.mjs';

const reveal = (path) => `
  const done = arguments[arguments.length - 1];
  window.__vorelith.opener.revealItemInDir(${JSON.stringify(path)}).then((value) => done({ ok: value }), (error) => done({ error }));`;

test('reveals a file by opening its folder when no file manager answers on the session bus', async () => {
  const home = await makeHome();
  // The folder's default application records what it was asked to open.
  const recorder = join(home, 'record-folder.sh');
  const opened = join(home, 'opened');
  await writeFile(recorder, `#!/bin/sh\necho "$1" > "${opened}"\n`);
  await chmod(recorder, 0o755);
  await mkdir(join(home, 'data', 'applications'), { recursive: true });
  await writeFile(
    join(home, 'data', 'applications', 'e2e-folder-recorder.desktop'),
    `[Desktop Entry]\nType=Application\nName=Folder recorder\nExec=${recorder} %u\nMimeType=inode/directory;\n`,
  );
  await writeFile(
    join(home, 'config', 'mimeapps.list'),
    '[Default Applications]\ninode/directory=e2e-folder-recorder.desktop\n',
  );
  const exported = join(home, 'exports', 'regions.csv');
  await mkdir(join(home, 'exports'));
  await writeFile(exported, 'Name\n');

  const app = await startApp({
    home,
    env: { DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(home, 'no-bus')}` },
  });
  try {
    assert.deepEqual(await app.executeAsync(reveal('regions.csv')), {
      error: 'revealItemInDir needs an absolute path',
    });
    assert.deepEqual(await app.executeAsync(reveal(exported)), { ok: null });
    let folder = '';
    for (let tries = 0; tries < 50 && !folder; tries++) {
      folder = await readFile(opened, 'utf8').catch(() => '');
      if (!folder) await sleep(100);
    }
    assert.equal(folder.trim(), join(home, 'exports'));
  } finally {
    await app.stop();
  }
});
