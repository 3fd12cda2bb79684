import { saveLeavesDocumentClean } from './save-first';
import { isDesktopApp, listenShellEvent, withCurrentWindow, type Unlisten } from '../shell';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';

export const closeRequestedEvent = 'vorelith://close-requested';

/** Closes the main window without asking; tells whether the shell destroyed it. */
export function destroyWindow(): Promise<boolean> {
  return withCurrentWindow((appWindow) => appWindow.destroy());
}

/** The close decision: ask about unsaved changes, else close at once. */
export function requestWindowClose(): void {
  if (useProjectStore.getState().isDirty) {
    useAppViewStore.getState().openDialog('unsaved-changes');
    return;
  }
  void destroyWindow();
}

/**
 * "Don't Save": the project counts as clean while the window is being destroyed, so the close request that
 * the destruction may raise does not ask again; when the destruction fails the changes are unsaved again.
 */
export async function discardChangesAndClose(): Promise<void> {
  useProjectStore.getState().markClean();
  useAppViewStore.getState().closeDialog();
  if (!(await destroyWindow())) useProjectStore.getState().markDirty();
}

/**
 * "Save": waits for the save (and its Save As dialog) and closes only when the project is clean afterwards;
 * a cancelled or failed save (its toast already shown) keeps the window and the dialog.
 */
export async function saveAndClose(): Promise<void> {
  if (!(await saveLeavesDocumentClean())) return;
  useAppViewStore.getState().closeDialog();
  await destroyWindow();
}

/** Listens to the shell's close requests; returns the function that stops listening. */
export function listenCloseRequested(): () => void {
  if (!isDesktopApp()) return () => undefined;
  let stopped = false;
  let unlisten: Unlisten | null = null;
  listenShellEvent(closeRequestedEvent, requestWindowClose).then(
    (stop) => {
      // Stopped before the shell answered: stop now rather than keep a second listener.
      if (stopped) void stop();
      else unlisten = stop;
    },
    (error: unknown) => console.warn('[window] 窗口操作失败:', error),
  );
  return () => {
    stopped = true;
    if (unlisten) void unlisten();
  };
}
