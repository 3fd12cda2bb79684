import { describe, expect, it } from 'vitest';
import type { DieRegion } from '../../model/project';
import { changedRegionsArea } from './changed-area';
import { mmRect, testRegion, testViewport } from './scene-fixtures';

// 10 px per mm, y upward: a region from (x0, y0) to (x1, y1) mm covers screen x 10 x0..10 x1 and
// y 100 - 10 y1..100 - 10 y0.
const tile = (id: string, x0: number, y0: number, x1: number, y1: number) =>
  testRegion({ id, polygon: { vertices: mmRect(x0, y0, x1, y1) } });

const tiles = Array.from({ length: 20 }, (_, k) =>
  tile(`t${k}`, k % 5, Math.floor(k / 5), (k % 5) + 1, Math.floor(k / 5) + 1),
);

function withChanged(indexes: number[], change: (region: DieRegion) => DieRegion): DieRegion[] {
  return tiles.map((region, index) => (indexes.includes(index) ? change(region) : region));
}

const movedRight = (region: DieRegion) => ({
  ...region,
  polygon: { vertices: region.polygon.vertices.map((v) => ({ xM: v.xM + 0.00025, yM: v.yM })) },
});

describe('the area a change of the region list repaints', () => {
  const cases: [string, DieRegion[], boolean, number, ReturnType<typeof changedRegionsArea>][] = [
    // Tile 0 spans x 0..10, y 90..100; moved by 2.5 px it spans x 3..13 (rounded) and the area both.
    [
      'one region moved',
      withChanged([0], movedRight),
      false,
      1,
      { left: -3, top: 87, right: 16, bottom: 103 },
    ],
    [
      'on device pixels of a ratio of 1.5',
      withChanged([0], movedRight),
      false,
      1.5,
      { left: -3.3333333333333335, top: 86.66666666666667, right: 16, bottom: 103.33333333333333 },
    ],
    [
      'two regions apart',
      withChanged([0, 6], movedRight),
      false,
      1,
      { left: -3, top: 77, right: 26, bottom: 103 },
    ],
    [
      'a region of no vertices changed',
      withChanged([0], (r) => ({ ...r, polygon: { vertices: [] } })),
      false,
      1,
      { left: -3, top: 87, right: 13, bottom: 103 },
    ],
    [
      'a region grown big enough for its label',
      withChanged([0], (r) => ({ ...r, polygon: { vertices: mmRect(0, 0, 3, 3) } })),
      true,
      1,
      null,
    ],
    ['many regions changed', withChanged([...tiles.keys()], movedRight), false, 1, null],
    ['a region added', [...tiles, tile('new', 9, 9, 10, 10)], false, 1, null],
    ['nothing changed', tiles, false, 1, null],
  ];

  it.each(cases)('for %s', (_, after, showLabels, ratio, expected) => {
    expect(changedRegionsArea(tiles, after, testViewport, showLabels, ratio)).toEqual(expected);
  });
});
