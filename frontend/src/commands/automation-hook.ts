import { runCommand } from '../runner/run-command';

declare global {
  interface Window {
    __vorelithRunCommand?: (id: string) => Promise<void>;
  }
}

/**
 * Under WebDriver automation only, lets the end-to-end tests run the registry commands that no menu, key or
 * button starts.
 */
export function exposeCommandsToAutomation(): void {
  if (navigator.webdriver) window.__vorelithRunCommand = runCommand;
}
