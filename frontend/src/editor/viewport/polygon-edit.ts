import type { Point2D } from '../../model/project';

const degenerateEdgeLengthM = 1e-15;

export interface VertexMerge {
  vertices: Point2D[];
  mergedIntoIndex: number;
}

/**
 * Drops vertex k onto the nearest other vertex within radius r (the higher index on ties). None for
 * three vertices or fewer, an index out of range, or no vertex that near.
 */
export function deleteVertexWithMerge(
  vertices: readonly Point2D[],
  k: number,
  r: number,
): VertexMerge | null {
  const dropped = vertices[k];
  if (vertices.length <= 3 || !Number.isInteger(k) || dropped === undefined) return null;
  let found = -1;
  let best = r * r;
  vertices.forEach((vertex, index) => {
    if (index === k) return;
    const distanceSquared = (vertex.xM - dropped.xM) ** 2 + (vertex.yM - dropped.yM) ** 2;
    if (distanceSquared <= best) {
      best = distanceSquared;
      found = index;
    }
  });
  if (found < 0) return null;
  return {
    vertices: vertices.filter((_, index) => index !== k),
    mergedIntoIndex: found > k ? found - 1 : found,
  };
}

/** The part of the displacement (dx, dy) along the unit normal of the edge a→b. */
export function projectOnEdgeNormal(
  a: Point2D,
  b: Point2D,
  dx: number,
  dy: number,
): { dx: number; dy: number } {
  const length = Math.hypot(b.xM - a.xM, b.yM - a.yM);
  if (length < degenerateEdgeLengthM) return { dx, dy };
  const nx = -(b.yM - a.yM) / length;
  const ny = (b.xM - a.xM) / length;
  const along = dx * nx + dy * ny;
  return { dx: along * nx, dy: along * ny };
}

/** Edge k's two end points moved by (dx, dy); the edge index wraps around the outline. */
export function moveEdge(
  vertices: readonly Point2D[],
  k: number,
  dx: number,
  dy: number,
): Point2D[] {
  const n = vertices.length;
  if (n === 0) return [];
  const first = ((k % n) + n) % n;
  const second = (first + 1) % n;
  return vertices.map((vertex, index) =>
    index === first || index === second ? { xM: vertex.xM + dx, yM: vertex.yM + dy } : vertex,
  );
}
