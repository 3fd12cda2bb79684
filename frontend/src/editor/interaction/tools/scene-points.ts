import type { Point2D } from '../../../model/project';
import { useEditorStore } from '../../../stores/editor-store';
import { screenToWorld, type ScreenPoint, type WorldPoint } from '../../viewport/viewport';
import type { InteractionScene } from '../interaction-scene';
import { snappedWorldPoint } from '../snapping';

export function worldAt(scene: InteractionScene, at: ScreenPoint): WorldPoint {
  return screenToWorld(scene.viewport, at.x, at.y);
}

export function toPoint(world: WorldPoint): Point2D {
  return { xM: world.x, yM: world.y };
}

/** The die point under a screen point, on the nearest grid node while snapping is on. */
export function snappedPointAt(scene: InteractionScene, at: ScreenPoint): Point2D {
  const { snapEnabled } = useEditorStore.getState();
  return snappedWorldPoint(scene.viewport, at, scene.die, scene.grid, snapEnabled);
}
