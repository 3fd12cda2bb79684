import { derived } from '../../lib/derived-cache';
import type { Point2D } from '../../model/project';

const parallelEpsilon = 1e-12;
const parameterMin = 1e-12;
const parameterMax = 0.999999999999;

function cross(ux: number, uy: number, vx: number, vy: number): number {
  return ux * vy - uy * vx;
}

/**
 * True when a→b and c→d cross at a point strictly inside both. Parallel or degenerate segments, a
 * shared end point, a T-junction at a vertex and collinear overlap do not count.
 */
export function segmentsCrossProperly(a: Point2D, b: Point2D, c: Point2D, d: Point2D): boolean {
  const d1x = b.xM - a.xM;
  const d1y = b.yM - a.yM;
  const d2x = d.xM - c.xM;
  const d2y = d.yM - c.yM;
  const den = cross(d1x, d1y, d2x, d2y);
  if (Math.abs(den) < parallelEpsilon) return false;
  const acx = c.xM - a.xM;
  const acy = c.yM - a.yM;
  const t = cross(acx, acy, d2x, d2y) / den;
  const u = cross(acx, acy, d1x, d1y) / den;
  return t > parameterMin && t < parameterMax && u > parameterMin && u < parameterMax;
}

/** True when two non-adjacent edges of the closed outline cross properly. */
export function isSelfIntersecting(vertices: readonly Point2D[]): boolean {
  const n = vertices.length;
  if (n < 4) return false;
  for (let i = 0; i < n; i++) {
    for (let j = i + 1; j < n; j++) {
      if (j === (i + 1) % n || (j + 1) % n === i) continue;
      const a = vertices[i] as Point2D;
      const b = vertices[(i + 1) % n] as Point2D;
      const c = vertices[j] as Point2D;
      const d = vertices[(j + 1) % n] as Point2D;
      if (segmentsCrossProperly(a, b, c, d)) return true;
    }
  }
  return false;
}

/** At least three vertices and no proper self-crossing; a triangle is always valid. */
export function isValidPolygon(vertices: readonly Point2D[]): boolean {
  return vertices.length >= 3 && !isSelfIntersecting(vertices);
}

/** `isValidPolygon` remembered per vertex list: stored documents never change a list in place. */
export const isValidPolygonCached = derived(isValidPolygon);
