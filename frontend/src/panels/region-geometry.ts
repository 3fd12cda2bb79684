import {
  fitPolygonToBounds,
  geometryToleranceM,
  movePolygonTo,
} from '../operations/polygon/polygon-shape';
import { isValidPolygon } from '../operations/polygon/polygon-validity';
import { boxHeight, boxOfVertices, boxWidth } from '../lib/box';
import { mmToM, mToMm } from '../lib/units';
import type { Die, DieRegion, Point2D } from '../model/project';

export interface BoundsMm {
  x: number;
  y: number;
  width: number;
  height: number;
}

export type BoundsKey = keyof BoundsMm;

/** The bounding box of the region's vertices in millimetres, (x, y) being its minimum corner. */
export function regionBoundsMm(region: DieRegion): BoundsMm {
  const box = boxOfVertices(region.polygon.vertices);
  return {
    x: mToMm(box.minX),
    y: mToMm(box.minY),
    width: mToMm(boxWidth(box)),
    height: mToMm(boxHeight(box)),
  };
}

function withVertices(region: DieRegion, vertices: Point2D[]): DieRegion {
  return isValidPolygon(vertices) ? { ...region, polygon: { vertices } } : region;
}

/**
 * The region with one value of its box set: x or y moves it, width or height rescales it from its own
 * minimum corner. A result that is not a valid polygon leaves the region as it was.
 */
export function withBoundsValue(region: DieRegion, key: BoundsKey, valueMm: number): DieRegion {
  const vertices = region.polygon.vertices;
  const box = boxOfVertices(vertices);
  const valueM = mmToM(valueMm);
  if (key === 'x') return withVertices(region, movePolygonTo(vertices, valueM, box.minY));
  if (key === 'y') return withVertices(region, movePolygonTo(vertices, box.minX, valueM));
  const target = {
    minX: box.minX,
    minY: box.minY,
    width: key === 'width' ? valueM : boxWidth(box),
    height: key === 'height' ? valueM : boxHeight(box),
  };
  return withVertices(region, fitPolygonToBounds(vertices, target));
}

const nearlyEqual = (a: number, b: number) => Math.abs(a - b) <= geometryToleranceM;

/**
 * True when setting the value keeps the region's shape: its box then has the width and height asked for
 * (its own for a move), within the geometry tolerance. Far from the origin a coordinate has too few
 * digits left for the outline's own sizes, and a move there would flatten it.
 */
export function keepsRegionShape(region: DieRegion, key: BoundsKey, valueMm: number): boolean {
  const before = boxOfVertices(region.polygon.vertices);
  const after = boxOfVertices(withBoundsValue(region, key, valueMm).polygon.vertices);
  const widthM = key === 'width' ? mmToM(valueMm) : boxWidth(before);
  const heightM = key === 'height' ? mmToM(valueMm) : boxHeight(before);
  return nearlyEqual(boxWidth(after), widthM) && nearlyEqual(boxHeight(after), heightM);
}

export type DieSizeKey = 'lengthXM' | 'widthYM' | 'thicknessZM';

/** True when the die, given the size, spans that size from its origin within the geometry tolerance. */
export function keepsDieShape(die: Die, key: DieSizeKey, valueMm: number): boolean {
  const sizeM = mmToM(valueMm);
  const originM = key === 'lengthXM' ? die.originXM : key === 'widthYM' ? die.originYM : 0;
  return nearlyEqual(originM + sizeM - originM, sizeM);
}
