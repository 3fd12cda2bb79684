import { describe, expect, it } from 'vitest';
import type { Point2D } from '../../model/project';
import { deleteVertexWithMerge, moveEdge, projectOnEdgeNormal } from './polygon-edit';

const pts = (...coords: [number, number][]): Point2D[] => coords.map(([xM, yM]) => ({ xM, yM }));

describe('deleteVertexWithMerge', () => {
  it.each([
    ['a triangle', pts([0, 0], [1, 0], [0, 0]), 2],
    ['an undisturbed square larger than the radius', pts([0, 0], [1, 0], [1, 1], [0, 1]), 3],
    ['an index out of range', pts([0, 0], [1, 0], [1, 1], [0, 0]), 4],
  ])('gives none for %s', (_name, vertices, k) => {
    expect(deleteVertexWithMerge(vertices, k, 0.1)).toBeNull();
  });

  it('drops vertex 3 onto vertex 0', () => {
    const square = pts([0, 0], [1, 0], [1, 1], [0.05, 0]);
    expect(deleteVertexWithMerge(square, 3, 0.1)).toEqual({
      vertices: pts([0, 0], [1, 0], [1, 1]),
      mergedIntoIndex: 0,
    });
  });

  it('counts the found index down when it came after the dropped vertex', () => {
    const square = pts([1, 1], [1, 0], [1, 1], [0, 1]);
    expect(deleteVertexWithMerge(square, 0, 0.1)).toEqual({
      vertices: pts([1, 0], [1, 1], [0, 1]),
      mergedIntoIndex: 1,
    });
  });

  it('takes the higher index among equally near vertices', () => {
    const shape = pts([0, 0], [0.5, 0], [2, 0], [2, 2], [0.5, 0]);
    expect(deleteVertexWithMerge(shape, 0, 1)?.mergedIntoIndex).toBe(3);
  });
});

describe('projectOnEdgeNormal', () => {
  it('keeps only the part across a horizontal edge', () => {
    expect(projectOnEdgeNormal({ xM: 0, yM: 0 }, { xM: 2, yM: 0 }, 3, -4)).toEqual({
      dx: 0,
      dy: -4,
    });
  });

  it('projects onto the normal of a diagonal edge', () => {
    const moved = projectOnEdgeNormal({ xM: 0, yM: 0 }, { xM: 1, yM: 1 }, 1, 0);
    expect(moved.dx).toBeCloseTo(0.5, 12);
    expect(moved.dy).toBeCloseTo(-0.5, 12);
  });

  it('returns the displacement unchanged for a degenerate edge', () => {
    expect(projectOnEdgeNormal({ xM: 1, yM: 1 }, { xM: 1, yM: 1 }, 3, 4)).toEqual({ dx: 3, dy: 4 });
  });
});

describe('moveEdge', () => {
  const square = pts([0, 0], [1, 0], [1, 1], [0, 1]);
  it('moves the two end points of the edge', () => {
    expect(moveEdge(square, 1, 0.5, 0)).toEqual(pts([0, 0], [1.5, 0], [1.5, 1], [0, 1]));
  });

  it('wraps the last edge round to the first vertex', () => {
    expect(moveEdge(square, 3, -1, 0)).toEqual(pts([-1, 0], [1, 0], [1, 1], [-1, 1]));
  });

  it('leaves an empty list empty', () => {
    expect(moveEdge([], 0, 1, 1)).toEqual([]);
  });
});
