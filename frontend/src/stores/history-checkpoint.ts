import { useProjectStore } from './project-store';

/** The document with its history and dirty flag at one moment. */
export type HistoryCheckpoint = Pick<
  ReturnType<typeof useProjectStore.getState>,
  'project' | 'isDirty' | 'past' | 'future' | 'lastCommitLabel' | 'lastCommitTime'
>;

export function takeHistoryCheckpoint(): HistoryCheckpoint {
  const { project, isDirty, past, future, lastCommitLabel, lastCommitTime } =
    useProjectStore.getState();
  return { project, isDirty, past, future, lastCommitLabel, lastCommitTime };
}

/**
 * Takes back every commit since the checkpoint as if none had been made: the document, its undo and
 * redo lists, its dirty flag and the coalescing of the next commit are as they were then.
 */
export function restoreHistoryCheckpoint(checkpoint: HistoryCheckpoint): void {
  if (useProjectStore.getState().project === checkpoint.project) return;
  useProjectStore.setState(checkpoint);
}
