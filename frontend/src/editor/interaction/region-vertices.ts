import type { DieRegion, Point2D } from '../../model/project';
import type { CommitLabel } from '../../stores/commit-labels';
import { useProjectStore } from '../../stores/project-store';

/** The region of the open project with this id when it may be edited (it exists and is unlocked). */
export function unlockedRegion(regionId: string): DieRegion | null {
  const region = useProjectStore.getState().project?.regions.find((r) => r.id === regionId);
  return region && !region.locked ? region : null;
}

/** Commits a region's new outline; drag steps go through the throttled commit under one label. */
export function commitRegionVertices(
  label: CommitLabel,
  regionId: string,
  vertices: Point2D[],
  throttled = false,
): void {
  const store = useProjectStore.getState();
  (throttled ? store.commitThrottled : store.commit)(label, (draft) => {
    const region = draft.regions.find((r) => r.id === regionId);
    if (region) region.polygon = { vertices };
    return draft;
  });
}
