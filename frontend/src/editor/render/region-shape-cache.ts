import { boxOfVertices, type Box } from '../../lib/box';
import { derived, derivedPerSetting } from '../../lib/derived-cache';
import type { Point2D } from '../../model/project';
import {
  pixelsPerMetre,
  worldToScreen,
  type ScreenPoint,
  type Viewport,
} from '../viewport/viewport';
import { edgeKey } from './edge-key';

// Stored documents never change a vertex list in place, so a list's identity keys what is drawn of it.

/** The `edgeKey` of every edge of the closed outline, edge k running from vertex k to vertex k + 1. */
export const outlineEdgeKeys = derived((vertices: readonly Point2D[]): readonly string[] =>
  vertices.map((vertex, k) => edgeKey(vertex, vertices[(k + 1) % vertices.length] as Point2D)),
);

/** Edge keys as small numbers: equal keys get equal numbers, so a frame can mark edges in an array. */
const edgeNumbers = new Map<string, number>();
// Drag steps keep adding the keys of new outlines; once the numbers outgrow the edges a frame draws
// by this factor, the numbering starts again.
const renumberingGrowth = 4;
const smallestRenumbering = 1 << 16;
let numbering = 0;

/** The numbers of the outline's edges in the current numbering. */
function numberEdges(vertices: readonly Point2D[]): Int32Array {
  const keys = outlineEdgeKeys(vertices);
  const numbers = new Int32Array(keys.length);
  keys.forEach((key, k) => {
    let n = edgeNumbers.get(key);
    if (n === undefined) {
      n = edgeNumbers.size;
      edgeNumbers.set(key, n);
    }
    numbers[k] = n;
  });
  return numbers;
}

const edgeNumbersPerNumbering = derivedPerSetting(numberEdges);

/**
 * A number per edge of the closed outline, equal for edges with equal `edgeKey`, valid until
 * `edgeNumberLimit` is passed in a later frame's numbering.
 */
export function outlineEdgeNumbers(vertices: readonly Point2D[]): Int32Array {
  return edgeNumbersPerNumbering(vertices, numbering);
}

/** One more than the largest edge number given so far. */
export function edgeNumberLimit(): number {
  return edgeNumbers.size;
}

/** Starts a new numbering when the old one has outgrown the edges of a frame; call between frames. */
export function renewEdgeNumbersWhenFull(edgesInFrame: number): void {
  if (edgeNumbers.size < Math.max(smallestRenumbering, renumberingGrowth * edgesInFrame)) return;
  edgeNumbers.clear();
  numbering++;
}

/** The path objects of one placed outline. */
interface KeptPaths {
  /** Undefined until filled once, none until filled a second time. */
  fill?: Path2D | null;
  ownEdges?: OwnEdgesPath;
}

interface OwnEdgesPath {
  marks: Uint8Array;
  /** None until the same marks are drawn a second time; none also while `empty`. */
  path: Path2D | null;
  empty: boolean;
}

export interface ScreenOutline {
  /**
   * The screen points rounded to whole pixels, so neighbouring outlines meet on one pixel line: x and
   * y of vertex k at 2k and 2k + 1.
   */
  points: Float64Array;
  box: Box;
  /** Path objects made for drawing this outline again. */
  kept: KeptPaths;
}

/**
 * The vertices' x and y in metres at 2k and 2k + 1, read once per list: the stored points are frozen
 * objects, which are several times slower to read than an array of numbers.
 */
const worldPoints = derived((vertices: readonly Point2D[]): Float64Array => {
  const points = new Float64Array(2 * vertices.length);
  vertices.forEach((vertex, k) => {
    points[2 * k] = vertex.xM;
    points[2 * k + 1] = vertex.yM;
  });
  return points;
});

/** Whether two viewports put every world point on the same screen point. */
function samePlacement(a: Viewport, b: Viewport): boolean {
  return (
    pixelsPerMetre(a) === pixelsPerMetre(b) &&
    a.camera.x === b.camera.x &&
    a.camera.y === b.camera.y &&
    a.canvasHeight === b.canvasHeight
  );
}

function placeOutline(vertices: readonly Point2D[], viewport: Viewport): ScreenOutline {
  const scale = pixelsPerMetre(viewport);
  const { x: cameraX, y: cameraY } = viewport.camera;
  const { canvasHeight } = viewport;
  const world = worldPoints(vertices);
  const points = new Float64Array(world.length);
  let [minX, minY, maxX, maxY] = [Infinity, Infinity, -Infinity, -Infinity];
  for (let k = 0; k < world.length; k += 2) {
    // worldToScreen written out, with the same arithmetic.
    const x = Math.round(((world[k] as number) - cameraX) * scale);
    const y = Math.round(canvasHeight - ((world[k + 1] as number) - cameraY) * scale);
    points[k] = x;
    points[k + 1] = y;
    minX = Math.min(minX, x);
    minY = Math.min(minY, y);
    maxX = Math.max(maxX, x);
    maxY = Math.max(maxY, y);
  }
  const box = { minX, minY, maxX, maxY };
  return { points, box, kept: {} };
}

const placedOutlines = derivedPerSetting(placeOutline, samePlacement);

/** The outline's rounded screen points and their box, kept for the last viewport it was placed in. */
export function screenOutline(viewport: Viewport, vertices: readonly Point2D[]): ScreenOutline {
  return placedOutlines(vertices, viewport);
}

/**
 * Adds the closed outline through the outline's points to the context's path. A point that repeats
 * the one before adds nothing to a fill and is left out, unless `everyPoint`.
 */
export function traceOutline(ctx: CanvasPath, outline: ScreenOutline, everyPoint = false) {
  const { points } = outline;
  let x = points[0] as number;
  let y = points[1] as number;
  ctx.moveTo(x, y);
  for (let k = 2; k < points.length; k += 2) {
    const nextX = points[k] as number;
    const nextY = points[k + 1] as number;
    if (everyPoint || nextX !== x || nextY !== y) ctx.lineTo(nextX, nextY);
    x = nextX;
    y = nextY;
  }
  ctx.closePath();
}

interface LabelPlace {
  bounds: Box;
  meanXM: number;
  meanYM: number;
}

const labelPlace = derived((vertices: readonly Point2D[]): LabelPlace => ({
  bounds: boxOfVertices(vertices),
  meanXM: vertices.reduce((sum, v) => sum + v.xM, 0) / vertices.length,
  meanYM: vertices.reduce((sum, v) => sum + v.yM, 0) / vertices.length,
}));

/**
 * The unrounded screen box of the vertices. The mapping is monotonic in each axis, so the box of the
 * mapped vertices is the mapped box of their bounds.
 */
export function unroundedScreenBox(viewport: Viewport, vertices: readonly Point2D[]): Box {
  const { bounds } = labelPlace(vertices);
  const scale = pixelsPerMetre(viewport);
  const { x: cameraX, y: cameraY } = viewport.camera;
  const x1 = (bounds.minX - cameraX) * scale;
  const x2 = (bounds.maxX - cameraX) * scale;
  const y1 = viewport.canvasHeight - (bounds.minY - cameraY) * scale;
  const y2 = viewport.canvasHeight - (bounds.maxY - cameraY) * scale;
  return {
    minX: Math.min(x1, x2),
    minY: Math.min(y1, y2),
    maxX: Math.max(x1, x2),
    maxY: Math.max(y1, y2),
  };
}

/** The screen point of the mean of the vertices, where the region's label is centred. */
export function labelAnchor(viewport: Viewport, vertices: readonly Point2D[]): ScreenPoint {
  const { meanXM, meanYM } = labelPlace(vertices);
  return worldToScreen(viewport, meanXM, meanYM);
}
