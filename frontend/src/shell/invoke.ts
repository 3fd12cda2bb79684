import { shellBridge } from './bridge';

/** Sends one named command to the back end; rejects with the shell's rejection value unchanged. */
export function invokeShellCommand(cmd: string, args: object = {}): Promise<unknown> {
  return shellBridge().invoke(cmd, args);
}
