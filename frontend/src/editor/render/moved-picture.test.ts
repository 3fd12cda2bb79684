import { describe, expect, it } from 'vitest';
import type { Box } from '../../lib/box';
import { uncoveredStrips } from './moved-picture';

const [width, height] = [12, 9];
const inside = (area: Box, x: number, y: number) =>
  x >= area.minX && x < area.maxX && y >= area.minY && y < area.maxY;

describe('the strips a moved picture uncovers', () => {
  const moves: [number, number][] = [
    [0, 0],
    [3, 0],
    [0, -2],
    [4, -3],
    [-5, 2],
    [-1, -1],
    [11, 8],
    [12, 0],
    [0, -30],
  ];

  it.each(moves)('covers every pixel once with the picture moved by (%i, %i)', (dx, dy) => {
    const strips = uncoveredStrips(dx, dy, width, height);
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const moved = x - dx >= 0 && x - dx < width && y - dy >= 0 && y - dy < height;
        const painted = strips.filter((strip) => inside(strip, x, y)).length;
        expect({ x, y, times: painted + (moved ? 1 : 0) }).toEqual({ x, y, times: 1 });
      }
    }
  });

  it('paints the whole canvas once the move leaves nothing of the picture', () => {
    expect(uncoveredStrips(-12, 0, width, height)).toEqual([
      { minX: 0, minY: 0, maxX: width, maxY: height },
    ]);
  });
});
