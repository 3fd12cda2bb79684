import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { test } from 'node:test';

import { requiredEnv, withTimeout } from './support/app.mjs';

test('a failed start-up writes the fatal message and exits with status 101', async () => {
  const env = { ...process.env, GSETTINGS_BACKEND: 'memory' };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const program = spawn(requiredEnv('VORELITH_E2E_BINARY'), [], {
    env,
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let stderr = '';
  program.stderr.setEncoding('utf8').on('data', (chunk) => (stderr += chunk));
  const [status] = await withTimeout(
    once(program, 'exit'),
    10_000,
    'the program without a display',
  );
  assert.equal(status, 101);
  assert.match(stderr, /^运行应用程序失败: \S/m);
});
