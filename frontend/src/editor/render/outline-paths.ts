import { traceOwnEdges } from './own-edges';
import { traceOutline, type ScreenOutline } from './region-shape-cache';

// An outline drawn once is traced straight onto the context; one drawn again, as in a pan, which
// moves placed outlines instead of placing them anew, gets a path object kept with it: on the outline
// itself rather than in weak maps, which a zoom would fill with an entry for every outline.

/**
 * Fills the closed outline; gives the path object it filled, or none when it traced the outline as the
 * context's current path.
 */
export function fillOutline(ctx: CanvasRenderingContext2D, outline: ScreenOutline): Path2D | null {
  let path = outline.kept.fill;
  if (path === undefined) {
    outline.kept.fill = null;
    ctx.beginPath();
    traceOutline(ctx, outline);
    ctx.fill();
    return null;
  }
  if (path === null) {
    path = new Path2D();
    traceOutline(path, outline);
    outline.kept.fill = path;
  }
  ctx.fill(path);
  return path;
}

function sameMarks(a: Uint8Array, b: Uint8Array): boolean {
  if (a.length !== b.length) return false;
  for (let k = 0; k < a.length; k++) if (a[k] !== b[k]) return false;
  return true;
}

/**
 * The path of the outline's marked edges for a stroke: a path object, or 'current' when they were
 * traced as the context's current path, or none when they have no length.
 */
export function ownEdgesPath(
  ctx: CanvasRenderingContext2D,
  outline: ScreenOutline,
  marks: Uint8Array,
): Path2D | 'current' | null {
  const kept = outline.kept.ownEdges;
  if (kept && sameMarks(kept.marks, marks)) {
    if (kept.empty) return null;
    if (!kept.path) {
      kept.path = new Path2D();
      traceOwnEdges(kept.path, outline.points, marks);
    }
    return kept.path;
  }
  ctx.beginPath();
  const empty = !traceOwnEdges(ctx, outline.points, marks);
  outline.kept.ownEdges = { marks, path: null, empty };
  return empty ? null : 'current';
}
