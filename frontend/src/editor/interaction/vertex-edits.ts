import { toast } from 'sonner';
import type { Point2D } from '../../model/project';
import { useEditorStore } from '../../stores/editor-store';
import { commitRegionVertices, unlockedRegion } from './region-vertices';

export const tooFewVerticesMessage = 'A polygon must have at least 3 vertices';

/** Inserts the point after the edge's first vertex and selects it; false when nothing was done. */
export function insertVertex(regionId: string, edgeIndex: number, point: Point2D): boolean {
  const region = unlockedRegion(regionId);
  if (!region) return false;
  const index = edgeIndex + 1;
  const vertices = region.polygon.vertices.toSpliced(index, 0, point);
  commitRegionVertices('insert-vertex', regionId, vertices);
  useEditorStore.getState().setSelectedVertexIndex(index);
  return true;
}

/** Removes the vertex unless the outline would drop below a triangle; false when nothing was done. */
export function deleteVertex(regionId: string, vertexIndex: number): boolean {
  const region = unlockedRegion(regionId);
  if (!region) return false;
  const count = region.polygon.vertices.length;
  if (count <= 3) {
    toast.error(tooFewVerticesMessage);
    return false;
  }
  if (vertexIndex < 0 || vertexIndex >= count) return false;
  const vertices = region.polygon.vertices.toSpliced(vertexIndex, 1);
  commitRegionVertices('delete-vertex', regionId, vertices);
  useEditorStore.getState().setSelectedVertexIndex(Math.min(vertexIndex, vertices.length - 1));
  return true;
}
