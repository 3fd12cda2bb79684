import { describe, expect, it } from 'vitest';
import { panCamera, screenToWorld, worldToScreen, zoomAt, type Viewport } from './viewport';

function viewport(camera: Viewport['camera']): Viewport {
  return { canvasWidth: 800, canvasHeight: 600, basePixelsPerMeter: 1000, camera };
}

describe('world and screen mapping', () => {
  it('shows the camera point at the bottom-left corner', () => {
    expect(worldToScreen(viewport({ x: 0.01, y: -0.02, zoom: 3 }), 0.01, -0.02)).toEqual({
      x: 0,
      y: 600,
    });
  });

  it('puts larger y higher on the screen', () => {
    const view = viewport({ x: 0, y: 0, zoom: 2 });
    expect(worldToScreen(view, 0.1, 0.1)).toEqual({ x: 200, y: 400 });
  });

  it.each([0.1, 1, 7.5, 200])('screenToWorld inverts worldToScreen at zoom %s', (zoom) => {
    const view = viewport({ x: -0.003, y: 0.012, zoom });
    const screen = worldToScreen(view, 0.0215, -0.0042);
    const world = screenToWorld(view, screen.x, screen.y);
    expect(world.x).toBeCloseTo(0.0215, 12);
    expect(world.y).toBeCloseTo(-0.0042, 12);
  });
});

describe('zoomAt', () => {
  it.each([
    ['a zoom within the limits', 4, 4],
    ['a zoom above 200 is clamped', 500, 200],
    ['a zoom below 0.1 is clamped', 0.01, 0.1],
  ])('%s and keeps the point under the pointer', (_name, requested, expected) => {
    const view = viewport({ x: 0.002, y: 0.001, zoom: 1.5 });
    const before = screenToWorld(view, 310, 125);
    const camera = zoomAt(view, 310, 125, requested);
    expect(camera.zoom).toBe(expected);
    const after = screenToWorld({ ...view, camera }, 310, 125);
    expect(after.x).toBeCloseTo(before.x, 12);
    expect(after.y).toBeCloseTo(before.y, 12);
  });
});

describe('panCamera', () => {
  it('moves the world with the pointer', () => {
    const view = viewport({ x: 0, y: 0, zoom: 2 });
    const grabbed = screenToWorld(view, 100, 100);
    const camera = panCamera(view, 40, -30);
    expect(camera.zoom).toBe(2);
    const underPointer = screenToWorld({ ...view, camera }, 140, 70);
    expect(underPointer.x).toBeCloseTo(grabbed.x, 12);
    expect(underPointer.y).toBeCloseTo(grabbed.y, 12);
  });
});
