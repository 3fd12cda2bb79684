import {
  fitPolygonToBounds,
  geometryToleranceM,
  movePolygonTo,
  polygonBounds,
} from '../operations/polygon/polygon-shape';
import { isValidPolygon } from '../operations/polygon/polygon-validity';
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
  const box = polygonBounds(region.polygon.vertices);
  return {
    x: mToMm(box.xMinM),
    y: mToMm(box.yMinM),
    width: mToMm(box.widthM),
    height: mToMm(box.heightM),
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
  const box = polygonBounds(vertices);
  const valueM = mmToM(valueMm);
  if (key === 'x') return withVertices(region, movePolygonTo(vertices, valueM, box.yMinM));
  if (key === 'y') return withVertices(region, movePolygonTo(vertices, box.xMinM, valueM));
  const target = {
    xMinM: box.xMinM,
    yMinM: box.yMinM,
    widthM: key === 'width' ? valueM : box.widthM,
    heightM: key === 'height' ? valueM : box.heightM,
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
  const before = polygonBounds(region.polygon.vertices);
  const after = polygonBounds(withBoundsValue(region, key, valueMm).polygon.vertices);
  const widthM = key === 'width' ? mmToM(valueMm) : before.widthM;
  const heightM = key === 'height' ? mmToM(valueMm) : before.heightM;
  return nearlyEqual(after.widthM, widthM) && nearlyEqual(after.heightM, heightM);
}

export type DieSizeKey = 'lengthXM' | 'widthYM' | 'thicknessZM';

/** True when the die, given the size, spans that size from its origin within the geometry tolerance. */
export function keepsDieShape(die: Die, key: DieSizeKey, valueMm: number): boolean {
  const sizeM = mmToM(valueMm);
  const originM = key === 'lengthXM' ? die.originXM : key === 'widthYM' ? die.originYM : 0;
  return nearlyEqual(originM + sizeM - originM, sizeM);
}
