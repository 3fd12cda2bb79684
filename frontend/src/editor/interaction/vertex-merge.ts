import { toast } from 'sonner';
import { invokeCommand } from '../../backend/invoke-command';
import type { Polygon2D } from '../../model/project';
import { useEditorStore } from '../../stores/editor-store';
import { vertexHandleRadius } from '../render/drawing-metrics';
import { deleteVertexWithMerge } from '../viewport/polygon-edit';
import { isValidPolygon } from '../../operations/polygon/polygon-validity';
import { pixelsPerMetre, type Viewport } from '../viewport/viewport';
import { commitRegionVertices, unlockedRegion } from './region-vertices';

export const invalidMergeMessage = 'Merged polygon is invalid';

/**
 * A vertex dropped onto another vertex of its outline (within the handle radius) merges into it; the
 * remaining outline is cleaned by the back end before it is committed.
 */
export async function mergeDroppedVertex(
  viewport: Viewport,
  regionId: string,
  vertexIndex: number,
): Promise<void> {
  const region = unlockedRegion(regionId);
  if (!region) return;
  const radiusM = vertexHandleRadius(viewport.camera.zoom) / pixelsPerMetre(viewport);
  const merge = deleteVertexWithMerge(region.polygon.vertices, vertexIndex, radiusM);
  if (!merge) return;
  let cleaned: Polygon2D;
  try {
    cleaned = await invokeCommand('vorelith_simplify_polygon', {
      p: { vertices: merge.vertices },
    });
  } catch {
    // The command wrapper has shown the failure.
    return;
  }
  if (!isValidPolygon(cleaned.vertices)) {
    toast.error(invalidMergeMessage);
    return;
  }
  if (!unlockedRegion(regionId)) return;
  commitRegionVertices('edit-vertices', regionId, cleaned.vertices);
  useEditorStore
    .getState()
    .setSelectedVertexIndex(Math.min(merge.mergedIntoIndex, cleaned.vertices.length - 1));
}
