import { timed } from '../lib/page-timings';
import { commandArgsJson, WrittenArgs } from './args-json';
import { shellBridge } from './bridge';

/** Sends one named command to the back end; rejects with the shell's rejection value unchanged. */
export function invokeShellCommand(cmd: string, args: object = {}): Promise<unknown> {
  // Writing and handing over a large project's text is most of a command's cost to the page.
  return timed('command-send', () =>
    args instanceof WrittenArgs
      ? shellBridge().invokeUploaded(cmd, args.json)
      : shellBridge().invokeJson(cmd, commandArgsJson(args)),
  );
}
