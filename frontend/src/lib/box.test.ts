import { describe, expect, it } from 'vitest';
import type { Point2D } from '../model/project';
import { boxesMeet, boxHeight, boxOfPoints, boxOfVertices, boxWidth, grownBox } from './box';

const pts = (...coords: [number, number][]): Point2D[] => coords.map(([xM, yM]) => ({ xM, yM }));

describe('the bounding box', () => {
  it('spans the smallest and largest coordinates of an outline and of canvas points', () => {
    const box = boxOfVertices(pts([1, 2], [4, 2], [4, 3], [2, 6]));
    expect(box).toEqual({ minX: 1, minY: 2, maxX: 4, maxY: 6 });
    expect([boxWidth(box), boxHeight(box)]).toEqual([3, 4]);
    expect(
      boxOfPoints([
        { x: 5, y: -1 },
        { x: -2, y: 7 },
      ]),
    ).toEqual({ minX: -2, minY: -1, maxX: 5, maxY: 7 });
  });

  it('grows from none to a copy of the first box, then around each further one', () => {
    const first = { minX: 0, minY: 0, maxX: 2, maxY: 2 };
    const copy = grownBox(null, first);
    expect(copy).toEqual(first);
    expect(copy).not.toBe(first);
    expect(grownBox(copy, { minX: 1, minY: -3, maxX: 5, maxY: 1 })).toEqual({
      minX: 0,
      minY: -3,
      maxX: 5,
      maxY: 2,
    });
  });

  const area = { minX: 10, minY: 10, maxX: 20, maxY: 20 };
  it.each([
    ['inside the area meets it', { minX: 12, minY: 12, maxX: 14, maxY: 14 }, 0, true],
    ['touching its right side meets it', { minX: 20, minY: 12, maxX: 25, maxY: 14 }, 0, true],
    [
      'a pixel left of it misses it without a margin',
      { minX: 0, minY: 12, maxX: 9, maxY: 14 },
      0,
      false,
    ],
    [
      'a pixel left of it meets it with a margin of one',
      { minX: 0, minY: 12, maxX: 9, maxY: 14 },
      1,
      true,
    ],
    [
      'two pixels below it, with a margin of one',
      { minX: 12, minY: 22, maxX: 14, maxY: 30 },
      1,
      false,
    ],
  ])('a box %s', (_, box, margin, meets) => {
    expect(boxesMeet(box, area, margin)).toBe(meets);
  });
});
