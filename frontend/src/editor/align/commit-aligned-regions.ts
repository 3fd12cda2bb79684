import type { DieRegion } from '../../model/project';
import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { isValidPolygon } from '../../operations/polygon/polygon-validity';
import type { AlignedVertices } from './align-regions';

/** Gives the regions their new vertex lists in one step; a list that is no valid outline is skipped. */
export function commitAlignedRegions(
  aligned: AlignedVertices,
  regions: readonly DieRegion[],
): void {
  if (aligned.size === 0) return;
  const ids = new Set(regions.map((region) => region.id));
  useProjectStore.getState().commit('align-regions', (draft) => {
    draft.regions = draft.regions.map((region) => {
      const vertices = ids.has(region.id) ? aligned.get(region.id) : undefined;
      return vertices && isValidPolygon(vertices)
        ? { ...region, polygon: { ...region.polygon, vertices } }
        : region;
    });
    return draft;
  });
  useEditorStore.getState().markCanvasDirty();
}
