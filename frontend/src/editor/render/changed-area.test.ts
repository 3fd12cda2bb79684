import { describe, expect, it } from 'vitest';
import type { DieRegion } from '../../model/project';
import { changedRegionsArea, reselectedRegions, type LabelArea } from './changed-area';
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

// A label 40 px wide and 10 px high centred on its region's first vertex, for regions named 'label'.
const labelArea: LabelArea = (region) => {
  const first = region.polygon.vertices[0];
  if (region.name !== 'label' || !first) return null;
  const [x, y] = [first.xM * 10000, 100 - first.yM * 10000];
  return { minX: x - 20, minY: y - 5, maxX: x + 20, maxY: y + 5 };
};

describe('the area a change of the region list repaints', () => {
  const cases: [
    string,
    DieRegion[],
    LabelArea | null,
    number,
    ReturnType<typeof changedRegionsArea>,
  ][] = [
    // Tile 0 spans x 0..10, y 90..100; moved by 2.5 px it spans x 3..13 (rounded) and the area both.
    [
      'one region moved',
      withChanged([0], movedRight),
      null,
      1,
      { minX: -3, minY: 87, maxX: 16, maxY: 103 },
    ],
    [
      'on device pixels of a ratio of 1.5',
      withChanged([0], movedRight),
      null,
      1.5,
      { minX: -3.3333333333333335, minY: 86.66666666666667, maxX: 16, maxY: 103.33333333333333 },
    ],
    [
      'two regions apart',
      withChanged([0, 6], movedRight),
      null,
      1,
      { minX: -3, minY: 77, maxX: 26, maxY: 103 },
    ],
    [
      'a region of no vertices changed',
      withChanged([0], (r) => ({ ...r, polygon: { vertices: [] } })),
      null,
      1,
      { minX: -3, minY: 87, maxX: 13, maxY: 103 },
    ],
    [
      // The old tile 0 (x 0..10, y 90..100) has no label; the new one, x 0..30, y 70..100, has its
      // label centred on (0, 100), reaching x -20..20 and y 95..105.
      'a region grown to show a label wider than its box',
      withChanged([0], (r) => ({ ...r, name: 'label', polygon: { vertices: mmRect(0, 0, 3, 3) } })),
      labelArea,
      1,
      { minX: -23, minY: 67, maxX: 33, maxY: 108 },
    ],
    [
      'a label while labels are hidden',
      withChanged([0], (r) => ({ ...r, name: 'label', polygon: { vertices: mmRect(0, 0, 3, 3) } })),
      null,
      1,
      { minX: -3, minY: 67, maxX: 33, maxY: 103 },
    ],
    ['many regions changed', withChanged([...tiles.keys()], movedRight), null, 1, null],
    ['a region added', [...tiles, tile('new', 9, 9, 10, 10)], null, 1, null],
    ['nothing changed', tiles, null, 1, null],
  ];

  it.each(cases)('for %s', (_, after, labels, ratio, expected) => {
    expect(changedRegionsArea(tiles, after, testViewport, labels, ratio)).toEqual(expected);
  });
});

describe('the area a change of the selection repaints', () => {
  const ids = (...names: string[]) => new Set(names);

  it('covers the regions selected or deselected, with the regions changed besides', () => {
    const reselected = reselectedRegions(ids('t0', 't1'), ids('t1', 't6'), tiles);
    expect(reselected?.map((region) => region.id)).toEqual(['t0', 't6']);
    // Tile 0 spans x 0..10, y 90..100 and tile 6 x 10..20, y 80..90.
    expect(changedRegionsArea(tiles, tiles, testViewport, null, 1, reselected ?? [])).toEqual({
      minX: -3,
      minY: 77,
      maxX: 23,
      maxY: 103,
    });
    const moved = withChanged([19], movedRight);
    expect(changedRegionsArea(tiles, moved, testViewport, null, 1, reselected ?? [])?.maxY).toBe(
      103,
    );
  });

  it('leaves a selection of many regions to a whole repaint', () => {
    const all = new Set(tiles.map((region) => region.id));
    expect(reselectedRegions(ids(), all, tiles)).toBeNull();
    const reselected = reselectedRegions(ids(), ids('t0'), tiles) ?? [];
    expect(
      changedRegionsArea(
        tiles,
        withChanged([...tiles.keys()].slice(0, 16), movedRight),
        testViewport,
        null,
        1,
        reselected,
      ),
    ).toBeNull();
  });
});
