import { shellBridge } from './bridge';

/** The URL under which the shell's asset scheme serves the local image at `path`. */
export function assetUrl(path: string): string {
  return shellBridge().assetUrl(path);
}
