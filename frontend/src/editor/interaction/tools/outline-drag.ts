import type { Point2D } from '../../../model/project';
import {
  restoreHistoryCheckpoint,
  takeHistoryCheckpoint,
} from '../../../stores/history-checkpoint';
import type { InteractionScene, PointerInput } from '../interaction-scene';
import { commitRegionVertices, unlockedRegion } from '../region-vertices';
import type { ToolDrag } from './canvas-tool';

/** The outline a drag step gives the region, or null when the step leaves it as it is. */
export type OutlineAt = (input: PointerInput, scene: InteractionScene) => Point2D[] | null;

/**
 * What the drags of a region's outline share: each step commits the outline the drag computes while
 * the region stays unlocked, and Escape brings back the document as it was at the press.
 */
export function outlineDrag(regionId: string, outlineAt: OutlineAt): ToolDrag {
  const atPress = takeHistoryCheckpoint();
  return {
    onPointerMove(input, scene) {
      if (!unlockedRegion(regionId)) return;
      const vertices = outlineAt(input, scene);
      if (vertices) commitRegionVertices('edit-vertices', regionId, vertices);
    },
    onCancel() {
      restoreHistoryCheckpoint(atPress);
    },
  };
}
