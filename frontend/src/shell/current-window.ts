import { isDesktopApp, shellBridge, type ShellWindow } from './bridge';

let resolved = false;
let currentWindow: ShellWindow | null = null;

/** The shell's handle of the main window, resolved on the first call and kept; null outside the shell. */
export function getCurrentAppWindow(): ShellWindow | null {
  if (!resolved) {
    resolved = true;
    try {
      currentWindow = isDesktopApp() ? shellBridge().window : null;
    } catch {
      currentWindow = null;
    }
  }
  return currentWindow;
}

/**
 * Runs a window operation when there is a window; a failure is only logged. Tells whether the operation ran
 * and succeeded.
 */
export async function withCurrentWindow(
  operation: (window: ShellWindow) => Promise<unknown>,
): Promise<boolean> {
  const appWindow = getCurrentAppWindow();
  if (!appWindow) return false;
  try {
    await operation(appWindow);
    return true;
  } catch (error) {
    console.warn('[window] 窗口操作失败:', error);
    return false;
  }
}
