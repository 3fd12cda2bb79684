import { boxHeight, boxOfVertices, boxWidth } from '../../lib/box';
import type { Point2D } from '../../model/project';

/** Where an outline is fitted to: the minimum corner and the size, in metres. */
export interface TargetBox {
  minX: number;
  minY: number;
  width: number;
  height: number;
}

const minFitExtentM = 1e-12;
/** Two lengths of the page's geometry closer than this (in metres) count as the same. */
export const geometryToleranceM = 1e-9;
const rectangleTolerance = geometryToleranceM;

export function translatePolygon(vertices: readonly Point2D[], dx: number, dy: number): Point2D[] {
  return vertices.map(({ xM, yM }) => ({ xM: xM + dx, yM: yM + dy }));
}

/** The four corners counter-clockwise from the lower-left one. */
export function rectangleFromCorners(a: Point2D, b: Point2D): Point2D[] {
  const xMin = Math.min(a.xM, b.xM);
  const xMax = Math.max(a.xM, b.xM);
  const yMin = Math.min(a.yM, b.yM);
  const yMax = Math.max(a.yM, b.yM);
  return [
    { xM: xMin, yM: yMin },
    { xM: xMax, yM: yMin },
    { xM: xMax, yM: yMax },
    { xM: xMin, yM: yMax },
  ];
}

export function sizeFromCorners(a: Point2D, b: Point2D): { widthM: number; heightM: number } {
  return { widthM: Math.abs(b.xM - a.xM), heightM: Math.abs(b.yM - a.yM) };
}

/**
 * Four vertices on the four distinct corners of their bounding box, each edge axis-parallel, with a
 * width and height above the tolerance. Requiring distinct corners in outline order keeps a bow-tie
 * or a doubled corner from passing as a rectangle.
 */
export function isAxisAlignedRectangle(
  vertices: readonly Point2D[],
  tolerance = rectangleTolerance,
): boolean {
  if (vertices.length !== 4) return false;
  const box = boxOfVertices(vertices);
  if (boxWidth(box) <= tolerance || boxHeight(box) <= tolerance) return false;
  const near = (a: number, b: number) => Math.abs(a - b) <= tolerance;
  const corners = vertices.map(({ xM, yM }) => {
    const right = near(xM, box.maxX);
    const top = near(yM, box.maxY);
    const onX = right || near(xM, box.minX);
    const onY = top || near(yM, box.minY);
    return onX && onY ? Number(right) + 2 * Number(top) : -1;
  });
  if (corners.includes(-1) || new Set(corners).size !== 4) return false;
  // Consecutive corners differ in exactly one side: their codes differ in one bit.
  return corners.every((code, i) => {
    const next = corners[(i + 1) % 4] as number;
    const change = code ^ next;
    return change === 1 || change === 2;
  });
}

/** The outline translated so that its bounding-box minimum lands on (x, y). */
export function movePolygonTo(vertices: readonly Point2D[], x: number, y: number): Point2D[] {
  const box = boxOfVertices(vertices);
  return translatePolygon(vertices, x - box.minX, y - box.minY);
}

/**
 * The outline rescaled into the target box. A rectangle is rebuilt exactly, in the canonical vertex
 * order; any other outline is scaled per axis.
 */
export function fitPolygonToBounds(vertices: readonly Point2D[], target: TargetBox): Point2D[] {
  const width = Math.max(target.width, minFitExtentM);
  const height = Math.max(target.height, minFitExtentM);
  if (isAxisAlignedRectangle(vertices, rectangleTolerance)) {
    return rectangleFromCorners(
      { xM: target.minX, yM: target.minY },
      { xM: target.minX + width, yM: target.minY + height },
    );
  }
  const own = boxOfVertices(vertices);
  const ownWidth = Math.max(boxWidth(own), minFitExtentM);
  const ownHeight = Math.max(boxHeight(own), minFitExtentM);
  return vertices.map(({ xM, yM }) => ({
    xM: target.minX + ((xM - own.minX) / ownWidth) * width,
    yM: target.minY + ((yM - own.minY) / ownHeight) * height,
  }));
}
