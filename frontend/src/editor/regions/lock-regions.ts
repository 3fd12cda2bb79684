import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';

export function lockRegions(ids: ReadonlySet<string>): void {
  const { project, commit } = useProjectStore.getState();
  if (!project || ids.size === 0) return;
  commit('lock-regions', (draft) => {
    for (const region of draft.regions) if (ids.has(region.id)) region.locked = true;
    return draft;
  });
  useEditorStore.getState().markCanvasDirty();
}
