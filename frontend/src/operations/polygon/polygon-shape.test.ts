import { describe, expect, it } from 'vitest';
import type { Point2D } from '../../model/project';
import {
  fitPolygonToBounds,
  isAxisAlignedRectangle,
  movePolygonTo,
  polygonBounds,
  rectangleFromCorners,
  sizeFromCorners,
  translatePolygon,
} from './polygon-shape';

const pts = (...coords: [number, number][]): Point2D[] => coords.map(([xM, yM]) => ({ xM, yM }));

describe('corners and bounds', () => {
  it('builds the rectangle counter-clockwise from its lower-left corner', () => {
    expect(rectangleFromCorners({ xM: 3, yM: 1 }, { xM: 1, yM: 4 })).toEqual(
      pts([1, 1], [3, 1], [3, 4], [1, 4]),
    );
    expect(sizeFromCorners({ xM: 3, yM: 1 }, { xM: 1, yM: 4 })).toEqual({ widthM: 2, heightM: 3 });
  });

  it('measures bounds and moves an outline by its bounding-box minimum', () => {
    const shape = pts([1, 2], [4, 2], [4, 3], [2, 6]);
    expect(polygonBounds(shape)).toEqual({
      xMinM: 1,
      yMinM: 2,
      xMaxM: 4,
      yMaxM: 6,
      widthM: 3,
      heightM: 4,
    });
    expect(movePolygonTo(shape, 0, 0)).toEqual(pts([0, 0], [3, 0], [3, 1], [1, 4]));
    expect(translatePolygon(shape, -1, 1)[3]).toEqual({ xM: 1, yM: 7 });
  });
});

describe('isAxisAlignedRectangle', () => {
  it.each([
    ['a rectangle from another start vertex', pts([2, 1], [2, 3], [0, 3], [0, 1]), true],
    ['corners off by less than the tolerance', pts([0, 0], [1, 1e-10], [1, 1], [0, 1]), true],
    ['a corner off by more', pts([0, 0], [1, 1e-6], [1, 1], [0, 1]), false],
    ['a bow-tie on the four corners', pts([0, 0], [1, 1], [1, 0], [0, 1]), false],
    ['a doubled corner', pts([0, 0], [1, 0], [1, 1], [1, 1]), false],
    ['a flat box', pts([0, 0], [1, 0], [1, 1e-10], [0, 1e-10]), false],
    ['five vertices', pts([0, 0], [1, 0], [1, 1], [0, 1], [0, 0.5]), false],
  ])('%s', (_name, vertices, expected) => {
    expect(isAxisAlignedRectangle(vertices)).toBe(expected);
  });
});

describe('fitPolygonToBounds', () => {
  it('rebuilds a rectangle in canonical order inside the target', () => {
    const rotated = pts([2, 1], [2, 3], [0, 3], [0, 1]);
    expect(fitPolygonToBounds(rotated, { xMinM: 10, yMinM: 20, widthM: 4, heightM: 1 })).toEqual(
      pts([10, 20], [14, 20], [14, 21], [10, 21]),
    );
  });

  it('scales an L-shape per axis', () => {
    const lShape = pts([0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]);
    expect(fitPolygonToBounds(lShape, { xMinM: 1, yMinM: 1, widthM: 4, heightM: 1 })).toEqual(
      pts([1, 1], [5, 1], [5, 1.5], [3, 1.5], [3, 2], [1, 2]),
    );
  });

  it('raises a zero target width to 1e-12', () => {
    const fitted = fitPolygonToBounds(pts([0, 0], [1, 0], [1, 1], [0, 1]), {
      xMinM: 0,
      yMinM: 0,
      widthM: 0,
      heightM: 1,
    });
    expect(polygonBounds(fitted).widthM).toBe(1e-12);
  });
});
