import { describe, expect, it } from 'vitest';
import type { Point2D } from '../../model/project';
import { distancePointToSegment, isPointInPolygon } from './point-queries';

const pts = (...coords: [number, number][]): Point2D[] => coords.map(([xM, yM]) => ({ xM, yM }));

describe('isPointInPolygon', () => {
  const lShape = pts([0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]);
  it.each([
    ['inside the foot', 1.5, 0.5, true],
    ['inside the upright', 0.5, 1.5, true],
    ['in the notch', 1.5, 1.5, false],
    ['left of the shape', -0.5, 0.5, false],
  ])('%s', (_name, x, y, expected) => {
    expect(isPointInPolygon(x, y, lShape)).toBe(expected);
  });

  it('counts a bow-tie by the even-odd rule', () => {
    const bowTie = pts([0, 0], [2, 2], [2, 0], [0, 2]);
    expect(isPointInPolygon(1.8, 1, bowTie)).toBe(true);
    expect(isPointInPolygon(1, 1.8, bowTie)).toBe(false);
  });
});

describe('distancePointToSegment', () => {
  const a = { xM: 0, yM: 0 };
  const b = { xM: 4, yM: 0 };
  it.each([
    ['beside the middle', { xM: 2, yM: 3 }, b, 3],
    ['beyond the end', { xM: 7, yM: 4 }, b, 5],
    ['before the start', { xM: -3, yM: 4 }, b, 5],
    ['to a degenerate segment', { xM: 3, yM: 4 }, a, 5],
  ])('%s', (_name, p, end, expected) => {
    expect(distancePointToSegment(p, a, end)).toBeCloseTo(expected, 12);
  });
});
