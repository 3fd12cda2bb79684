import type { DieRegion, Point2D } from '../../../model/project';
import { useEditorStore } from '../../../stores/editor-store';
import { translatePolygon } from '../../../operations/polygon/polygon-shape';
import { pixelsPerMetre } from '../../viewport/viewport';
import type { InteractionScene } from '../interaction-scene';
import { snapRadius } from '../pick-distances';
import { createSnapTargets } from '../snap-targets';
import { snapRegionMove } from '../snapping';
import type { ToolDrag } from './canvas-tool';
import { outlineDrag } from './outline-drag';
import { toPoint, worldAt } from './scene-points';

/** Moves the whole region with the pointer from the press at `start`, snapping one of its vertices. */
export function regionMove(region: DieRegion, start: Point2D, scene: InteractionScene): ToolDrag {
  const verticesAtPress = region.polygon.vertices;
  const others = scene.regions.filter((other) => other.id !== region.id);
  const reach = snapRadius(scene.viewport.camera.zoom) / pixelsPerMetre(scene.viewport);
  // The other regions' vertices, indexed once at the press.
  const targets = createSnapTargets(others, reach);
  return outlineDrag(region.id, (input, now) => {
    const d = snapRegionMove(verticesAtPress, start, toPoint(worldAt(now, input)), {
      viewport: now.viewport,
      die: now.die,
      grid: now.grid,
      snapEnabled: useEditorStore.getState().snapEnabled,
      targets,
    });
    return translatePolygon(verticesAtPress, d.dx, d.dy);
  });
}
