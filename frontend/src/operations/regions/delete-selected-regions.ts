import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';

/** Removes the selected regions, then clears the selection and the drafts. */
export function deleteSelectedRegions(): void {
  const { project, commit } = useProjectStore.getState();
  const editor = useEditorStore.getState();
  const selected = editor.selectedRegionIds;
  if (!project || selected.size === 0) return;
  commit('delete-regions', (draft) => {
    draft.regions = draft.regions.filter((region) => !selected.has(region.id));
    return draft;
  });
  editor.clearSelection();
}
