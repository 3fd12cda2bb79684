import { useProjectStore } from '../../stores/project-store';
import {
  forgetFailedImageLoads,
  releaseUnreachableImageUrls,
} from '../../operations/reference-image/image-cache';

type ProjectStoreState = ReturnType<typeof useProjectStore.getState>;

/** An undo, a redo or an installed project: the document changed without a commit. */
function changedWithoutCommit(state: ProjectStoreState, previous: ProjectStoreState): boolean {
  if (state.project === previous.project) return false;
  return state.lastCommitTime === previous.lastCommitTime || state.lastCommitTime === 0;
}

function historyReset(state: ProjectStoreState, previous: ProjectStoreState): boolean {
  return (
    state.past.length === 0 &&
    state.future.length === 0 &&
    (previous.past.length > 0 || previous.future.length > 0)
  );
}

/**
 * Follows the document for the image cache: pictures that failed to load are tried again after an undo,
 * a redo, an open or a new source path; object URLs go once a history reset leaves nothing showing them.
 * Gives the function that stops following.
 */
export function watchReferenceImageHistory(): () => void {
  return useProjectStore.subscribe((state, previous) => {
    const path = state.project?.uiState.referenceImage?.sourcePath;
    const previousPath = previous.project?.uiState.referenceImage?.sourcePath;
    if (path !== previousPath || changedWithoutCommit(state, previous)) forgetFailedImageLoads();
    if (historyReset(state, previous)) releaseUnreachableImageUrls();
  });
}
