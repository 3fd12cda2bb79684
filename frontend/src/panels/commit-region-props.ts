import type { DieRegion } from '../model/project';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';

/** One "region-props" commit applying the change to every region selected now, then a redraw. */
export function commitRegionProps(change: (region: DieRegion) => DieRegion): void {
  const ids = useEditorStore.getState().selectedRegionIds;
  useProjectStore.getState().commit('region-props', (draft) => ({
    ...draft,
    regions: draft.regions.map((region) => (ids.has(region.id) ? change(region) : region)),
  }));
  useEditorStore.getState().markCanvasDirty();
}
