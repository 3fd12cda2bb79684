import { useEffect } from 'react';
import { isDesktopApp } from '../shell';
import { useProjectStore } from '../stores/project-store';
import { autosaveSuffix } from './open-project';
import { isSaveInFlight, sendSave, withEditorViewState } from './save-project';

export const autosavePeriodMs = 300_000;

/**
 * Writes a dirty, saved document to its path plus ".autosave". The stores stay as they are. No tick while
 * a save is on its way: the copy would come out newer than the file just saved and be offered on opening.
 */
export function autosaveTick(): void {
  const { project, isDirty, filePath } = useProjectStore.getState();
  if (!project || !isDirty || filePath === null || isSaveInFlight()) return;
  // The command wrapper has shown a failure; nothing else is to be done.
  sendSave(withEditorViewState(project), filePath + autosaveSuffix).catch(() => undefined);
}

/** The autosave timer, running while the calling component is mounted. */
export function useAutosave(): void {
  useEffect(() => {
    if (!isDesktopApp()) return;
    const timer = setInterval(autosaveTick, autosavePeriodMs);
    return () => clearInterval(timer);
  }, []);
}
