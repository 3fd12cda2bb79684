import type { DieRegion, Point2D } from '../../../model/project';
import { useEditorStore } from '../../../stores/editor-store';
import { snapToGrid } from '../../viewport/grid-lookup';
import { moveEdge, projectOnEdgeNormal } from '../../viewport/polygon-edit';
import type { ToolDrag } from './canvas-tool';
import { outlineDrag } from './outline-drag';
import { toPoint, worldAt } from './scene-points';

/**
 * Moves the edge across itself from the press at `start`: both ends follow the pointer along the
 * edge's normal, and with snapping on the first end reaches the grid as near as that allows.
 */
export function edgeDrag(region: DieRegion, edgeIndex: number, start: Point2D): ToolDrag {
  const verticesAtPress = region.polygon.vertices;
  const a = verticesAtPress[edgeIndex] as Point2D;
  const b = verticesAtPress[(edgeIndex + 1) % verticesAtPress.length] as Point2D;
  const drag = outlineDrag(region.id, (input, scene) => {
    const world = toPoint(worldAt(scene, input));
    let d = projectOnEdgeNormal(a, b, world.xM - start.xM, world.yM - start.yM);
    if (useEditorStore.getState().snapEnabled) {
      const node = snapToGrid(a.xM + d.dx, a.yM + d.dy, scene.die, scene.grid);
      d = projectOnEdgeNormal(a, b, node.xM - a.xM, node.yM - a.yM);
    }
    return moveEdge(verticesAtPress, edgeIndex, d.dx, d.dy);
  });
  return { ...drag, draggedEdge: [a, b] };
}
