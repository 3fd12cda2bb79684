import { shellBridge, type Unlisten } from './bridge';

/** Listens to a named event of the shell; resolves with the function that stops listening. */
export function listenShellEvent(
  event: string,
  handler: (payload: unknown) => void,
): Promise<Unlisten> {
  return shellBridge().listen(event, handler);
}
