import { toast } from 'sonner';
import { randomUuid } from '../lib/uuid';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';

function redraw() {
  useEditorStore.getState().markCanvasDirty();
}

/** Locks every selected region, or unlocks them all when all are locked already. */
export function toggleSelectedRegionsLock(): void {
  const { project, commit } = useProjectStore.getState();
  const selected = useEditorStore.getState().selectedRegionIds;
  if (!project || selected.size === 0) return;
  const lock = project.regions.some((region) => selected.has(region.id) && !region.locked);
  commit('toggle-region-lock', (draft) => {
    draft.regions = draft.regions.map((region) =>
      selected.has(region.id) && region.locked !== lock ? { ...region, locked: lock } : region,
    );
    return draft;
  });
  redraw();
}

export function unlockAllRegions(): void {
  const { project, commit } = useProjectStore.getState();
  if (!project) return;
  commit('unlock-all-regions', (draft) => {
    draft.regions = draft.regions.map((region) =>
      region.locked ? { ...region, locked: false } : region,
    );
    return draft;
  });
  redraw();
  toast.success('All regions unlocked');
}

/** Copies the selected regions, in project order, behind the others and selects the copies. */
export function duplicateSelectedRegions(): void {
  const { project, commit } = useProjectStore.getState();
  if (!project) return;
  const selected = useEditorStore.getState().selectedRegionIds;
  const count = project.regions.length;
  const copyIds: string[] = [];
  commit('duplicate-regions', (draft) => {
    const copies = draft.regions
      .filter((region) => selected.has(region.id))
      .map((region, k) => {
        const id = randomUuid();
        copyIds.push(id);
        return { ...region, id, name: `${region.name}_copy`, priority: count + k + 1 };
      });
    draft.regions.push(...copies);
    return draft;
  });
  useEditorStore.getState().setSelectedRegionIds(new Set(copyIds));
}

export function selectAllUnlockedRegions(): void {
  const { project } = useProjectStore.getState();
  if (!project) return;
  const ids = project.regions.filter((region) => !region.locked).map((region) => region.id);
  useEditorStore.getState().setSelectedRegionIds(new Set(ids));
}

export function toggleReferenceImageVisibility(): void {
  const { project, commit } = useProjectStore.getState();
  if (!project?.uiState.referenceImage) return;
  commit('toggle-reference-image', (draft) => {
    const image = draft.uiState.referenceImage;
    if (image) draft.uiState.referenceImage = { ...image, visible: !image.visible };
    return draft;
  });
  redraw();
}
