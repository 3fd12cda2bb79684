import { describe, expect, it } from 'vitest';
import { rowWeights, totalWeight } from './repaint-weight';
import { mmRect, testRegion, testViewport } from './scene-fixtures';

describe('the weight of a whole repaint', () => {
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
