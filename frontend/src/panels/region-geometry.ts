import { polygonBounds, fitPolygonToBounds, movePolygonTo } from '../editor/viewport/polygon-shape';
import { isValidPolygon } from '../editor/viewport/polygon-validity';
import { mmToM, mToMm } from '../lib/units';
import type { DieRegion, Point2D } from '../model/project';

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
