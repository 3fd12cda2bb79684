import type { ReferenceImage } from '../../model/project';
import type { CommitLabel } from '../../stores/commit-labels';
import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';

/** Commits the given fields laid over the project's image, and redraws. */
export function commitReferenceImage(
  label: CommitLabel,
  fields: Partial<ReferenceImage>,
  throttled = false,
): void {
  const store = useProjectStore.getState();
  if (!store.project?.uiState.referenceImage) return;
  const commit = throttled ? store.commitThrottled : store.commit;
  commit(label, (draft) => {
    const image = draft.uiState.referenceImage;
    if (image) draft.uiState.referenceImage = { ...image, ...fields };
    return draft;
  });
  useEditorStore.getState().markCanvasDirty();
}
