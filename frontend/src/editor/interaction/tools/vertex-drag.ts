import type { DieRegion } from '../../../model/project';
import { useEditorStore } from '../../../stores/editor-store';
import { hitVertex } from '../hit-tests';
import type { InteractionScene, PointerInput } from '../interaction-scene';
import { mergeDroppedVertex } from '../vertex-merge';
import type { StartDrag } from './canvas-tool';
import { outlineDrag } from './outline-drag';
import { snappedPointAt } from './scene-points';

/**
 * A press on a vertex of the region selects the vertex and drags it onto the snapped pointer; on the
 * release it merges into a vertex it was dropped on. False when the press misses every vertex.
 */
export function grabVertex(
  input: PointerInput,
  scene: InteractionScene,
  region: DieRegion,
  start: StartDrag,
): boolean {
  const verticesAtPress = region.polygon.vertices;
  const vertexIndex = hitVertex(scene.viewport, input, verticesAtPress);
  if (vertexIndex === null) return false;
  useEditorStore.getState().setSelectedVertexIndex(vertexIndex);
  const drag = outlineDrag(region.id, (pointer, now) => {
    // A tool key pressed during the drag leaves the vertex where it is.
    const { tool } = useEditorStore.getState();
    if (tool !== 'select' && tool !== 'vertex') return null;
    const point = snappedPointAt(now, pointer);
    return verticesAtPress.map((vertex, i) => (i === vertexIndex ? point : vertex));
  });
  start({
    ...drag,
    onPointerUp: (now) => mergeDroppedVertex(now.viewport, region.id, vertexIndex),
  });
  return true;
}
