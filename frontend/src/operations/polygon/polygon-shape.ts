import type { Point2D } from '../../model/project';

export interface Bounds {
  xMinM: number;
  yMinM: number;
  xMaxM: number;
  yMaxM: number;
  widthM: number;
  heightM: number;
}

/** The part of a `Bounds` that a target box is given by. */
export type TargetBox = Pick<Bounds, 'xMinM' | 'yMinM' | 'widthM' | 'heightM'>;

const minFitExtentM = 1e-12;
/** Two lengths of the page's geometry closer than this (in metres) count as the same. */
export const geometryToleranceM = 1e-9;
const rectangleTolerance = geometryToleranceM;

export function polygonBounds(vertices: readonly Point2D[]): Bounds {
  let xMinM = Infinity;
  let yMinM = Infinity;
  let xMaxM = -Infinity;
  let yMaxM = -Infinity;
  for (const { xM, yM } of vertices) {
    xMinM = Math.min(xMinM, xM);
    yMinM = Math.min(yMinM, yM);
    xMaxM = Math.max(xMaxM, xM);
    yMaxM = Math.max(yMaxM, yM);
  }
  return { xMinM, yMinM, xMaxM, yMaxM, widthM: xMaxM - xMinM, heightM: yMaxM - yMinM };
}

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
  const box = polygonBounds(vertices);
  if (box.widthM <= tolerance || box.heightM <= tolerance) return false;
  const near = (a: number, b: number) => Math.abs(a - b) <= tolerance;
  const corners = vertices.map(({ xM, yM }) => {
    const right = near(xM, box.xMaxM);
    const top = near(yM, box.yMaxM);
    const onX = right || near(xM, box.xMinM);
    const onY = top || near(yM, box.yMinM);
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
  const box = polygonBounds(vertices);
  return translatePolygon(vertices, x - box.xMinM, y - box.yMinM);
}

/**
 * The outline rescaled into the target box. A rectangle is rebuilt exactly, in the canonical vertex
 * order; any other outline is scaled per axis.
 */
export function fitPolygonToBounds(vertices: readonly Point2D[], target: TargetBox): Point2D[] {
  const width = Math.max(target.widthM, minFitExtentM);
  const height = Math.max(target.heightM, minFitExtentM);
  if (isAxisAlignedRectangle(vertices, rectangleTolerance)) {
    return rectangleFromCorners(
      { xM: target.xMinM, yM: target.yMinM },
      { xM: target.xMinM + width, yM: target.yMinM + height },
    );
  }
  const own = polygonBounds(vertices);
  const ownWidth = Math.max(own.widthM, minFitExtentM);
  const ownHeight = Math.max(own.heightM, minFitExtentM);
  return vertices.map(({ xM, yM }) => ({
    xM: target.xMinM + ((xM - own.xMinM) / ownWidth) * width,
    yM: target.yMinM + ((yM - own.yMinM) / ownHeight) * height,
  }));
}
