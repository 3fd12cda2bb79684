import { describe, expect, it } from 'vitest';
import { bandArea, bandEnd, rowWeights, totalWeight } from './repaint-bands';
import { mmRect, testRegion, testViewport } from './scene-fixtures';

describe('the bands of a whole repaint', () => {
  // Light rows at the top, heavy ones in the middle.
  const weights = Float64Array.from([1, 1, 1, 5, 5, 5, 1, 1]);

  const ends: [string, number, number, number][] = [
    ['takes rows while they keep within the weight', 0, 3, 3],
    ['stops before the row that would pass it', 1, 6.9, 3],
    ['takes one row even when it alone passes the weight', 3, 2, 4],
    ['takes one row for no weight at all', 2, 0, 3],
    ['stops at the last row', 5, 100, 8],
  ];
  it.each(ends)('%s', (_, from, weight, end) => {
    expect(bandEnd(weights, from, weight)).toBe(end);
  });

  it('puts bands on whole device pixels and ends the last at the canvas bottom', () => {
    // 30 device rows at 1.5 device pixels per CSS pixel: a canvas 20.2 CSS pixels high.
    expect(bandArea(0, 7, 30, 1.5, 50, 20.2)).toEqual({
      left: 0,
      top: 0,
      right: 50,
      bottom: 7 / 1.5,
    });
    expect(bandArea(7, 30, 30, 1.5, 50, 20.2)).toEqual({
      left: 0,
      top: 7 / 1.5,
      right: 50,
      bottom: 20.2,
    });
  });

  it('weighs a row by the vertices of the regions crossing it, spread over their rows', () => {
    // testViewport shows 10 px per millimetre with y = 0 at the bottom, at 2 device pixels per pixel.
    const regions = [
      testRegion({ id: 'a', polygon: { vertices: mmRect(0, 8, 5, 10) } }),
      testRegion({
        id: 'b',
        polygon: { vertices: [...mmRect(0, 0, 5, 1), { xM: 0, yM: 0.0005 }] },
      }),
    ];
    const rows = rowWeights(testViewport, regions, 2, 200);
    // Region a covers rows 0 to 40 with 4 vertices, b rows 180 to 200 with 5; every row adds 1.
    expect(rows[0]).toBeCloseTo(1 + 4 / 40);
    expect(rows[39]).toBeCloseTo(1 + 4 / 40);
    expect(rows[100]).toBe(1);
    expect(rows[190]).toBeCloseTo(1 + 5 / 20);
    expect(totalWeight(rows)).toBeCloseTo(200 + 4 + 5);
  });
});
