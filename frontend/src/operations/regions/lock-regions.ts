import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';

export function lockRegions(ids: ReadonlySet<string>): void {
  const { project, commit } = useProjectStore.getState();
  if (!project || ids.size === 0) return;
  commit('lock-regions', (draft) => {
    draft.regions = draft.regions.map((region) =>
      ids.has(region.id) && !region.locked ? { ...region, locked: true } : region,
    );
    return draft;
  });
  useEditorStore.getState().markCanvasDirty();
}
