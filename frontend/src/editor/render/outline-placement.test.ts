import { describe, expect, it } from 'vitest';
import { panCamera, zoomAt, type Viewport } from '../viewport/viewport';
import { placementFor } from './outline-placement';

const placed: Viewport = {
  canvasWidth: 300,
  canvasHeight: 200,
  basePixelsPerMeter: 17_321.37,
  camera: { x: -0.0012345678, y: 0.00098765, zoom: 1.37 },
};
const panned = (dx: number, dy: number, from: Viewport = placed): Viewport => ({
  ...from,
  camera: panCamera(from, dx, dy),
});
const moved = (dx: number, dy: number) => ({ camera: placed.camera, dx, dy });

describe('when outlines placed for one camera may be moved onto another', () => {
  const cases: [string, Viewport, number, ReturnType<typeof placementFor>][] = [
    ['a pan of whole pixels', panned(7, -3), 1, moved(7, -3)],
    ['the same camera', placed, 1, moved(0, 0)],
    ['a pan past the canvas', panned(900, 0), 1, moved(900, 0)],
    ['whole CSS pixels that are whole device pixels', panned(2, 4), 1.5, moved(2, 4)],
    ['whole CSS pixels but half device pixels', panned(1, 0), 1.5, null],
    ['half a CSS pixel', panned(0.5, 0), 2, null],
    ['a fraction of a pixel', panned(3.25, 0), 1, null],
    [
      'a zoom about the centre',
      { ...placed, camera: zoomAt(placed, 150, 100, 1.37 * 1.1) },
      1,
      null,
    ],
    ['a new scale of the fit', { ...panned(1, 1), basePixelsPerMeter: 17_000 }, 1, null],
    ['a wider canvas', { ...panned(1, 1), canvasWidth: 301 }, 1, null],
    ['a taller canvas', { ...panned(1, 1), canvasHeight: 201 }, 1, null],
  ];
  it.each(cases)('%s', (_, current, ratio, expected) => {
    expect(placementFor(placed, current, ratio)).toEqual(expected);
  });

  it('adds up pan steps far from the origin to whole pixels', () => {
    const far: Viewport = { ...placed, camera: { x: 12.345678, y: -9.87654, zoom: 150 } };
    let viewport = far;
    for (let step = 0; step < 50; step++) viewport = panned(step % 3, -(step % 4), viewport);
    expect(placementFor(far, viewport, 1)).toEqual({ camera: far.camera, dx: 49, dy: -73 });
  });
});
