import { describe, expect, it } from 'vitest';
import type { Point2D } from '../../model/project';
import {
  isSelfIntersecting,
  isValidPolygon,
  isValidPolygonCached,
  segmentsCrossProperly,
} from './polygon-validity';

const pts = (...coords: [number, number][]): Point2D[] => coords.map(([xM, yM]) => ({ xM, yM }));

describe('segmentsCrossProperly', () => {
  it.each([
    ['an X crossing', pts([0, 0], [2, 2], [0, 2], [2, 0]), true],
    ['a shared end point', pts([0, 0], [1, 1], [1, 1], [2, 0]), false],
    ['a T-junction at an end point', pts([0, 0], [2, 0], [1, 0], [1, 1]), false],
    ['collinear overlap', pts([0, 0], [2, 0], [1, 0], [3, 0]), false],
    ['parallel segments', pts([0, 0], [1, 0], [0, 1], [1, 1]), false],
    ['a degenerate segment', pts([0, 0], [0, 0], [-1, 0], [1, 0]), false],
    ['segments that miss', pts([0, 0], [1, 1], [2, 0], [3, -1]), false],
  ])('%s', (_name, [a, b, c, d], expected) => {
    expect(segmentsCrossProperly(a as Point2D, b as Point2D, c as Point2D, d as Point2D)).toBe(
      expected,
    );
  });
});

describe('polygon validity', () => {
  it.each([
    ['a bow-tie crosses itself', pts([0, 0], [1, 1], [1, 0], [0, 1]), false],
    ['a square', pts([0, 0], [1, 0], [1, 1], [0, 1]), true],
    [
      'edges that meet only at a shared vertex',
      pts([0, 0], [2, 0], [1, 1], [2, 2], [0, 2], [1, 1]),
      true,
    ],
    ['three points on a line', pts([0, 0], [1, 0], [2, 0]), true],
    ['a repeated consecutive vertex', pts([0, 0], [1, 0], [1, 0], [1, 1], [0, 1]), true],
    ['two points', pts([0, 0], [1, 0]), false],
    [
      'a crossing between the first and the third edge',
      pts([0, 0], [2, 0], [2, 2], [1, -1]),
      false,
    ],
  ])('%s', (_name, vertices, valid) => {
    expect(isValidPolygon(vertices)).toBe(valid);
    // The remembered answer, asked twice, and for a list of the same points.
    expect([isValidPolygonCached(vertices), isValidPolygonCached(vertices)]).toEqual([
      valid,
      valid,
    ]);
    expect(isValidPolygonCached([...vertices])).toBe(valid);
  });

  it('never calls a triangle self-intersecting', () => {
    expect(isSelfIntersecting(pts([0, 0], [1, 1], [2, 0]))).toBe(false);
  });
});
