import { historyCheckpointOf, useProjectStore, type HistoryCheckpoint } from './project-store';

export type { HistoryCheckpoint };

export function takeHistoryCheckpoint(): HistoryCheckpoint {
  return historyCheckpointOf(useProjectStore.getState());
}

/**
 * Takes back every commit since the checkpoint as if none had been made: the document, its undo and
 * redo lists, its dirty flag and the coalescing of the next commit are as they were then.
 */
export function restoreHistoryCheckpoint(checkpoint: HistoryCheckpoint): void {
  if (useProjectStore.getState().project === checkpoint.project) return;
  useProjectStore.setState(checkpoint);
}
