import type { DieRegion, Point2D } from '../../model/project';
import type { CommitLabel } from '../../stores/commit-labels';
import { useProjectStore } from '../../stores/project-store';

/** The region of the open project with this id when it may be edited (it exists and is unlocked). */
export function unlockedRegion(regionId: string): DieRegion | null {
  const region = useProjectStore.getState().project?.regions.find((r) => r.id === regionId);
  return region && !region.locked ? region : null;
}

/** Commits a region's new outline by replacing its record. */
export function commitRegionVertices(
  label: CommitLabel,
  regionId: string,
  vertices: Point2D[],
): void {
  useProjectStore.getState().commit(label, (draft) => {
    const index = draft.regions.findIndex((r) => r.id === regionId);
    const region = draft.regions[index];
    if (region) draft.regions[index] = { ...region, polygon: { vertices } };
    return draft;
  });
}
