import type { Point2D } from '../../model/project';

const degenerateSegmentLengthSquared = 1e-24;

/** Even-odd ray casting without tolerance; points on the boundary may fall either way. */
export function isPointInPolygon(x: number, y: number, vertices: readonly Point2D[]): boolean {
  let inside = false;
  const n = vertices.length;
  for (let i = 0, j = n - 1; i < n; j = i++) {
    const vi = vertices[i] as Point2D;
    const vj = vertices[j] as Point2D;
    if (vi.yM > y !== vj.yM > y && x < ((vj.xM - vi.xM) * (y - vi.yM)) / (vj.yM - vi.yM) + vi.xM) {
      inside = !inside;
    }
  }
  return inside;
}

export function distancePointToSegment(p: Point2D, a: Point2D, b: Point2D): number {
  const dx = b.xM - a.xM;
  const dy = b.yM - a.yM;
  const lengthSquared = dx * dx + dy * dy;
  if (lengthSquared < degenerateSegmentLengthSquared) return Math.hypot(p.xM - a.xM, p.yM - a.yM);
  const t = Math.min(1, Math.max(0, ((p.xM - a.xM) * dx + (p.yM - a.yM) * dy) / lengthSquared));
  return Math.hypot(p.xM - (a.xM + t * dx), p.yM - (a.yM + t * dy));
}
