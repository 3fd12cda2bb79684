import { shellBridge } from './bridge';

/** Shows a written file in the system's file manager. */
export function revealItemInDir(path: string): Promise<void> {
  return shellBridge().opener.revealItemInDir(path);
}
