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

/**
 * Follows the document: a full period after its first unsaved change the copy is written, and again
 * every period while changes stay unsaved; a clean document has no timer. The timer belongs to the
 * document, not to a view, so showing the help in between neither stops nor restarts it. Returns the
 * function that stops following.
 */
export function startAutosave(): () => void {
  let timer: ReturnType<typeof setTimeout> | null = null;
  const follow = () => {
    const { isDirty } = useProjectStore.getState();
    if (!isDirty && timer !== null) {
      clearTimeout(timer);
      timer = null;
    } else if (isDirty && timer === null) {
      timer = setTimeout(() => {
        timer = null;
        autosaveTick();
        follow();
      }, autosavePeriodMs);
    }
  };
  follow();
  const unsubscribe = useProjectStore.subscribe(follow);
  return () => {
    unsubscribe();
    if (timer !== null) clearTimeout(timer);
  };
}

/** The autosave timer, following the document while the calling component (the layout) is mounted. */
export function useAutosave(): void {
  useEffect(() => (isDesktopApp() ? startAutosave() : undefined), []);
}
