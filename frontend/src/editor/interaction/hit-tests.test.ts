import { describe, expect, it } from 'vitest';
import { mmRect, testRegion, testViewport } from '../render/scene-fixtures';
import { edgeCursor, hitEdge, hitVertex, marqueeBox, regionHitByMarquee } from './hit-tests';
import { mm } from './interaction-fixtures';

describe('edgeCursor', () => {
  it.each([
    ['a horizontal edge', mm(0, 0), mm(10, 0.09), 'ns-resize'],
    ['a vertical edge', mm(0, 0), mm(0.09, 10), 'ew-resize'],
    ['a rising diagonal', mm(0, 0), mm(3, 2), 'nwse-resize'],
    ['a falling diagonal', mm(0, 0), mm(3, -2), 'nesw-resize'],
  ])('%s', (_name, a, b, cursor) => {
    expect(edgeCursor(a, b)).toBe(cursor);
  });
});

describe('vertex and edge hits', () => {
  // At 10 px per millimetre the handle radius is 6 px and the edge threshold 8 px.
  const screenOf = (xMm: number, yMm: number) => ({ x: xMm * 10, y: 100 - yMm * 10 });

  it('takes the first vertex in reach, not the nearest', () => {
    const vertices = [mm(1, 1), mm(1.5, 1), mm(1.5, 3)];
    expect(hitVertex(testViewport, screenOf(1.45, 1), vertices)).toBe(0);
    expect(hitVertex(testViewport, screenOf(1.45, 1.7), vertices)).toBeNull();
  });

  it('takes the nearest edge strictly inside the threshold', () => {
    const square = mmRect(1, 1, 4, 4);
    expect(hitEdge(testViewport, screenOf(2, 1.3), square, 8)).toBe(0);
    expect(hitEdge(testViewport, screenOf(3.7, 2), square, 8)).toBe(1);
    expect(hitEdge(testViewport, screenOf(2, 1.85), square, 8)).toBeNull();
  });
});

describe('regionHitByMarquee', () => {
  const region = testRegion({ id: 'r', polygon: { vertices: mmRect(1, 1, 3, 3) } });
  const box = (from: [number, number], to: [number, number]) =>
    marqueeBox({ x: from[0] * 10, y: 100 - from[1] * 10 }, { x: to[0] * 10, y: 100 - to[1] * 10 });

  it.each([
    ['a window round the region', region, box([0, 0], [3, 3]), true],
    ['a window over part of it', region, box([0, 0], [2, 2]), false],
    ['a crossing box touching its corner', region, box([5, 5], [3, 3]), true],
    ['a crossing box beside it', region, box([5, 5], [3.1, 0]), false],
    ['a box of no size', region, box([2, 2], [2, 2]), false],
    ['a locked region', { ...region, locked: true }, box([0, 0], [5, 5]), false],
    ['a hidden region', { ...region, visible: false }, box([0, 0], [5, 5]), false],
    [
      'an outline of two vertices',
      { ...region, polygon: { vertices: mmRect(1, 1, 3, 3).slice(0, 2) } },
      box([0, 0], [5, 5]),
      false,
    ],
  ])('%s', (_name, subject, marquee, caught) => {
    expect(regionHitByMarquee(testViewport, subject, marquee)).toBe(caught);
  });
});
