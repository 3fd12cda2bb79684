import { toast } from 'sonner';
import { invokeCommand } from '../../backend/invoke-command';
import type { DieRegion } from '../../model/project';
import { useAppViewStore } from '../../stores/app-view-store';
import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';

/**
 * Merges the selected cell-built regions through the back end into one region appended at the end and
 * selected; any failure opens the Merge Conflict dialog after the back end's message.
 */
export async function mergeSelectedRegions(): Promise<void> {
  const { project } = useProjectStore.getState();
  const selected = useEditorStore.getState().selectedRegionIds;
  if (!project) return;
  const regions = project.regions.filter((region) => selected.has(region.id));
  if (regions.length < 2) return;
  let merged: DieRegion;
  try {
    merged = await invokeCommand('vorelith_merge_regions', {
      grid: project.grid,
      die: project.die,
      regions,
    });
  } catch {
    useAppViewStore.getState().openDialog('merge-conflict');
    return;
  }
  const mergedIds = new Set(regions.map((region) => region.id));
  // A second run while the first merge was answered finds its regions gone: nothing to replace.
  const current = useProjectStore.getState().project?.regions ?? [];
  if (current.filter((region) => mergedIds.has(region.id)).length !== mergedIds.size) return;
  useProjectStore.getState().commit('merge-regions', (draft) => {
    draft.regions = draft.regions.filter((region) => !mergedIds.has(region.id));
    draft.regions.push(merged);
    return draft;
  });
  useEditorStore.getState().setSelectedRegionIds(new Set([merged.id]));
  toast.success('Regions merged');
}
