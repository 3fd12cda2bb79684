import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';

function redraw() {
  useEditorStore.getState().markCanvasDirty();
}

export function setRegionsVisible(ids: ReadonlySet<string>, visible: boolean): void {
  const { project, commit } = useProjectStore.getState();
  if (!project || ids.size === 0) return;
  commit('region-visibility', (draft) => {
    draft.regions = draft.regions.map((region) =>
      ids.has(region.id) && region.visible !== visible ? { ...region, visible } : region,
    );
    return draft;
  });
  redraw();
}

/** Shows exactly the given regions; a hidden one among them becomes visible. */
export function hideOtherRegions(ids: ReadonlySet<string>): void {
  const { project, commit } = useProjectStore.getState();
  if (!project || ids.size === 0) return;
  commit('hide-other-regions', (draft) => {
    draft.regions = draft.regions.map((region) => {
      const visible = ids.has(region.id);
      return region.visible === visible ? region : { ...region, visible };
    });
    return draft;
  });
  redraw();
}

export function showAllRegions(): void {
  const { project, commit } = useProjectStore.getState();
  if (!project?.regions.some((region) => !region.visible)) return;
  commit('show-all-regions', (draft) => {
    draft.regions = draft.regions.map((region) =>
      region.visible ? region : { ...region, visible: true },
    );
    return draft;
  });
  redraw();
}
