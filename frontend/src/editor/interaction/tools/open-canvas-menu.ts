import { useEditorStore } from '../../../stores/editor-store';
import {
  hitEdgeInRegions,
  hitVertexInRegions,
  singleSelectedRegion,
  visibleRegionAt,
} from '../hit-tests';
import type { InteractionScene, PointerInput } from '../interaction-scene';
import { contextMenuEdgeThresholdPx, contextMenuVertexRadiusScale } from '../pick-distances';
import { snappedPointAt, worldAt } from './scene-points';

/**
 * A right click in the select and vertex tools: the menu of the vertex, else the edge, else the
 * region under the pointer, selecting what it acts on; elsewhere the canvas menu.
 */
export function openCanvasMenu(input: PointerInput, scene: InteractionScene): void {
  const store = useEditorStore.getState();
  const { viewport, regions } = scene;
  const position = { x: input.clientX, y: input.clientY };
  const underPointer = visibleRegionAt(regions, worldAt(scene, input));
  const preferred = singleSelectedRegion(regions, store.selectedRegionIds) ?? underPointer;

  const vertex = hitVertexInRegions(
    viewport,
    input,
    regions,
    preferred,
    contextMenuVertexRadiusScale,
  );
  if (vertex) {
    store.setSelectedRegionIds(new Set([vertex.region.id]));
    store.setSelectedVertexIndex(vertex.index);
    store.openCanvasContextMenu({
      kind: 'vertex',
      ...position,
      regionId: vertex.region.id,
      vertexIndex: vertex.index,
    });
    return;
  }
  const edge = hitEdgeInRegions(viewport, input, regions, preferred, contextMenuEdgeThresholdPx);
  if (edge) {
    store.setSelectedRegionIds(new Set([edge.region.id]));
    store.openCanvasContextMenu({
      kind: 'edge',
      ...position,
      regionId: edge.region.id,
      edgeIndex: edge.index,
      point: snappedPointAt(scene, input),
    });
    return;
  }
  if (underPointer) {
    const regionIds = store.selectedRegionIds.has(underPointer.id)
      ? [...store.selectedRegionIds]
      : [underPointer.id];
    store.setSelectedRegionIds(new Set(regionIds));
    store.openCanvasContextMenu({ kind: 'region', ...position, regionIds });
    return;
  }
  store.openCanvasContextMenu({ kind: 'canvas', ...position });
}
