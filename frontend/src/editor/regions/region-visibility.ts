import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';

function redraw() {
  useEditorStore.getState().markCanvasDirty();
}

export function setRegionsVisible(ids: ReadonlySet<string>, visible: boolean): void {
  const { project, commit } = useProjectStore.getState();
  if (!project || ids.size === 0) return;
  commit('region-visibility', (draft) => {
    for (const region of draft.regions) if (ids.has(region.id)) region.visible = visible;
    return draft;
  });
  redraw();
}

/** Shows exactly the given regions; a hidden one among them becomes visible. */
export function hideOtherRegions(ids: ReadonlySet<string>): void {
  const { project, commit } = useProjectStore.getState();
  if (!project || ids.size === 0) return;
  commit('hide-other-regions', (draft) => {
    for (const region of draft.regions) region.visible = ids.has(region.id);
    return draft;
  });
  redraw();
}

export function showAllRegions(): void {
  const { project, commit } = useProjectStore.getState();
  if (!project?.regions.some((region) => !region.visible)) return;
  commit('show-all-regions', (draft) => {
    for (const region of draft.regions) region.visible = true;
    return draft;
  });
  redraw();
}
