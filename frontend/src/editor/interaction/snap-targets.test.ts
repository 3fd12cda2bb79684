import { describe, expect, it } from 'vitest';
import type { DieRegion, Point2D } from '../../model/project';
import { testRegion } from '../render/scene-fixtures';
import { createSnapTargets } from './snap-targets';

/** Every pair, moved vertices outside, targets inside: the closest within reach, the first on ties. */
function fullScan(moved: readonly Point2D[], others: readonly DieRegion[], reach: number) {
  let bestDistance = reach * reach;
  let pair: { from: Point2D; to: Point2D } | null = null;
  for (const from of moved) {
    for (const other of others) {
      for (const to of other.polygon.vertices) {
        const distance = (to.xM - from.xM) ** 2 + (to.yM - from.yM) ** 2;
        if (distance <= bestDistance && (pair === null || distance < bestDistance)) {
          bestDistance = distance;
          pair = { from, to };
        }
      }
    }
  }
  return pair;
}

function randomStream(seed: number): () => number {
  let state = seed;
  return () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
}

describe('createSnapTargets', () => {
  // Points on a coarse lattice make exact ties between pairs common.
  const cases = [
    { name: 'scattered points', seed: 1, lattice: 0, reach: 0.0004, cell: 0.0004 },
    { name: 'lattice points with ties', seed: 2, lattice: 0.0005, reach: 0.0011, cell: 0.0004 },
    { name: 'a reach larger than the cells', seed: 3, lattice: 0, reach: 0.003, cell: 0.0002 },
    {
      name: 'a reach smaller than the cells',
      seed: 4,
      lattice: 0.00025,
      reach: 0.0001,
      cell: 0.002,
    },
    { name: 'no usable cell size', seed: 5, lattice: 0, reach: 0.0005, cell: 0 },
  ];
  it.each(cases)('finds the pair the full scan finds: $name', ({ seed, lattice, reach, cell }) => {
    const next = randomStream(seed);
    const coordinate = () => {
      const value = next() * 0.02 - 0.005;
      return lattice > 0 ? Math.round(value / lattice) * lattice : value;
    };
    const point = () => ({ xM: coordinate(), yM: coordinate() });
    const others = Array.from({ length: 30 }, (_, k) =>
      testRegion({
        id: `r${k}`,
        polygon: { vertices: Array.from({ length: 3 + (k % 5) }, point) },
      }),
    );
    const targets = createSnapTargets(others, cell);
    for (let trial = 0; trial < 200; trial++) {
      const moved = Array.from({ length: 1 + (trial % 6) }, point);
      expect(targets.closestPair(moved, reach)).toEqual(fullScan(moved, others, reach));
    }
  });

  it('ignores vertices that are not finite, on either side', () => {
    const odd = testRegion({
      id: 'odd',
      polygon: {
        vertices: [
          { xM: Number.NaN, yM: 0 },
          { xM: 0.001, yM: 0.001 },
          { xM: 0, yM: Infinity },
        ],
      },
    });
    const targets = createSnapTargets([odd], 0.001);
    expect(
      targets.closestPair(
        [
          { xM: Number.NaN, yM: 0 },
          { xM: 0.0011, yM: 0.001 },
        ],
        0.001,
      ),
    ).toEqual({
      from: { xM: 0.0011, yM: 0.001 },
      to: { xM: 0.001, yM: 0.001 },
    });
  });
});
