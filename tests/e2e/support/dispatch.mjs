// The back end's commands through the dispatch driver, which speaks the page's command contract.
import { execFile } from 'node:child_process';
import { dirname, join } from 'node:path';
import { promisify } from 'node:util';

import { requiredEnv } from './app.mjs';

const run = promisify(execFile);

function driverPath() {
  return (
    process.env.VORELITH_E2E_DISPATCH ??
    join(dirname(requiredEnv('VORELITH_E2E_BINARY')), 'tests', 'vorelith-dispatch')
  );
}

// Runs one command; resolves with its result, rejects with its rejection.
export async function dispatch(cmd, args) {
  const child = run(driverPath(), [], { timeout: 30_000, maxBuffer: 64 * 1024 * 1024 });
  child.child.stdin.end(`${JSON.stringify({ cmd, args })}\n`);
  const { stdout } = await child;
  const answer = JSON.parse(stdout.trim().split('\n').at(-1));
  if ('ok' in answer) return answer.ok;
  throw new Error(`${cmd} refused: ${JSON.stringify(answer.err ?? answer.notFound)}`);
}
