import { describe, expect, it } from 'vitest';
import { panCamera, worldToScreen, zoomAt, type Viewport } from '../viewport/viewport';
import { LayerSnapshot, pictureTransform } from './scaled-picture';
import { RecordingContext } from './recording-context';

const drawn: Viewport = {
  canvasWidth: 640,
  canvasHeight: 480,
  basePixelsPerMeter: 12_345.6,
  camera: { x: -0.0021, y: 0.0013, zoom: 1.7 },
};
const withCamera = (camera: Viewport['camera']): Viewport => ({ ...drawn, camera });

describe('the transform that shows a picture drawn for one camera under another', () => {
  const cases: [string, Viewport][] = [
    ['the same camera', drawn],
    ['a zoom in about a point', withCamera(zoomAt(drawn, 100, 380, 1.7 * 1.25))],
    ['a zoom out about the centre', withCamera(zoomAt(drawn, 320, 240, 1.7 / 1.6))],
    ['a pan by a fraction of a pixel', withCamera(panCamera(drawn, 3.3, -7.8))],
    ['a zoom and a pan', withCamera({ x: 0.004, y: -0.0031, zoom: 0.42 })],
    ['a resize of the canvas', { ...drawn, canvasWidth: 800, canvasHeight: 333 }],
    [
      'a resize and a zoom',
      { ...drawn, camera: zoomAt(drawn, 50, 60, 2.5), canvasWidth: 500, canvasHeight: 700 },
    ],
  ];
  const worldPoints = [
    [0, 0],
    [0.0123, -0.004],
    [-0.03, 0.02],
  ] as const;

  it.each(cases)('carries every world point to its place after %s', (_, current) => {
    const { scale, dx, dy } = pictureTransform(drawn, current);
    for (const [xM, yM] of worldPoints) {
      const before = worldToScreen(drawn, xM, yM);
      const after = worldToScreen(current, xM, yM);
      expect(scale * before.x + dx).toBeCloseTo(after.x, 6);
      expect(scale * before.y + dy).toBeCloseTo(after.y, 6);
    }
  });

  it('keeps the point a zoom is about where it was', () => {
    const { scale, dx, dy } = pictureTransform(drawn, withCamera(zoomAt(drawn, 100, 380, 3)));
    expect(scale * 100 + dx).toBeCloseTo(100, 6);
    expect(scale * 380 + dy).toBeCloseTo(380, 6);
  });
});

describe('a kept picture of the region layer', () => {
  it('paints nothing until a picture is taken, and again once it is forgotten', () => {
    const ctx = new RecordingContext();
    const snapshot = new LayerSnapshot();
    const paint = () =>
      snapshot.paint(ctx as unknown as CanvasRenderingContext2D, drawn, 1, '#ffffff');
    expect(snapshot.taken).toBe(false);
    expect(paint()).toBe(false);
    snapshot.take(document.createElement('canvas'), drawn);
    expect(snapshot.taken).toBe(true);
    expect(paint()).toBe(true);
    expect(ctx.calls.map((call) => call.op)).toEqual(['fillRect', 'drawImage']);
    snapshot.forget();
    expect(snapshot.taken).toBe(false);
    expect(paint()).toBe(false);
  });
});
