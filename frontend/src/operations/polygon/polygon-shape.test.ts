import { describe, expect, it } from 'vitest';
import { boxOfVertices, boxWidth } from '../../lib/box';
import type { Point2D } from '../../model/project';
import {
  fitPolygonToBounds,
  isAxisAlignedRectangle,
  movePolygonTo,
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

  it('moves an outline by its bounding-box minimum', () => {
    const shape = pts([1, 2], [4, 2], [4, 3], [2, 6]);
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
    expect(fitPolygonToBounds(rotated, { minX: 10, minY: 20, width: 4, height: 1 })).toEqual(
      pts([10, 20], [14, 20], [14, 21], [10, 21]),
    );
  });

  it('scales an L-shape per axis', () => {
    const lShape = pts([0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]);
    expect(fitPolygonToBounds(lShape, { minX: 1, minY: 1, width: 4, height: 1 })).toEqual(
      pts([1, 1], [5, 1], [5, 1.5], [3, 1.5], [3, 2], [1, 2]),
    );
  });

  it('raises a zero target width to 1e-12', () => {
    const fitted = fitPolygonToBounds(pts([0, 0], [1, 0], [1, 1], [0, 1]), {
      minX: 0,
      minY: 0,
      width: 0,
      height: 1,
    });
    expect(boxWidth(boxOfVertices(fitted))).toBe(1e-12);
  });
});
