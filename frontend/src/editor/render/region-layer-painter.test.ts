import { beforeEach, describe, expect, it } from 'vitest';
import type { Viewport } from '../viewport/viewport';
import { RecordingContext } from './recording-context';
import { RegionLayerPainter, type RegionLayerFrame } from './region-layer-painter';
import { mmRect, testColors, testRegion, testScene, testViewport } from './scene-fixtures';

// A stand-in clock whose time passes only while layers are drawn: every repaint begins by clearing
// its area, which costs `msPerRow` for each row cleared.
let time = 0;
let msPerRow = 0.25;
let rest: (() => void) | null = null;
const clock = {
  now: () => time,
  afterRest: (work: () => void) => (rest = work),
  cancelRest: () => (rest = null),
};

class TimedContext extends RecordingContext {
  override clearRect(...args: number[]) {
    time += msPerRow * (args[3] as number);
    super.clearRect(...args);
  }
}

function fakeCanvas(ctx: RecordingContext): HTMLCanvasElement {
  return { width: 100, height: 100, getContext: () => ctx } as unknown as HTMLCanvasElement;
}

let regionCtx: TimedContext;
let buildCtx: TimedContext;
let canvas: HTMLCanvasElement;
let framesAsked = 0;
let painter: RegionLayerPainter;
// The whole canvas is covered by one region, so that every row weighs the same.
const regions = [testRegion({ id: 'a', polygon: { vertices: mmRect(0, 0, 10, 10) } })];

beforeEach(() => {
  time = 0;
  msPerRow = 0.25;
  rest = null;
  regionCtx = new TimedContext();
  buildCtx = new TimedContext();
  canvas = fakeCanvas(regionCtx);
  framesAsked = 0;
  painter = new RegionLayerPainter(
    () => framesAsked++,
    clock,
    () => fakeCanvas(buildCtx),
  );
});

/** One frame for the camera and a stand-in for the other inputs, such as the grid's visibility. */
function paint(camera: Viewport['camera'], other: unknown, drawnRegions = regions) {
  const viewport = { ...testViewport, camera };
  const frame: RegionLayerFrame = {
    ctx: regionCtx as unknown as CanvasRenderingContext2D,
    canvas,
    scene: testScene({ viewport, regions: drawnRegions }),
    inputs: [drawnRegions, camera, other],
    colors: testColors,
    width: 100,
    height: 100,
    devicePixelRatio: 1,
    drawReferenceImage: () => {},
  };
  return painter.paint(frame);
}

const camera = testViewport.camera;
const ops = (ctx: RecordingContext) => ctx.calls.map((call) => call.op);
const clearedRows = (ctx: RecordingContext) =>
  ctx.calls
    .filter((call) => call.op === 'clearRect')
    .map((call) => [call.args[1], (call.args[1] as number) + (call.args[3] as number)]);

/** Paints frames with the same inputs until the picture is exact; gives the rows each frame built. */
function framesUntilExact(other: unknown, at = camera): number[][][] {
  const frames: number[][][] = [];
  for (let k = 0; k < 50; k++) {
    buildCtx.calls.length = 0;
    const state = paint(at, other);
    frames.push(clearedRows(buildCtx) as number[][]);
    if (state === 'exact') return frames;
    expect(regionCtx.calls).toEqual([]);
  }
  throw new Error('the picture never became exact');
}

describe('the region layer from frame to frame', () => {
  it('draws a layer that fits a frame at once, in its frame', () => {
    msPerRow = 0.05;
    expect(paint(camera, 'grid on')).toBe('exact');
    regionCtx.calls.length = 0;
    expect(paint(camera, 'grid off')).toBe('exact');
    expect(clearedRows(regionCtx)).toEqual([[0, 100]]);
    expect(framesAsked).toBe(0);
  });

  it('builds a slow layer in bands within the budget of a frame on its own canvas, then shows it', () => {
    paint(camera, 'grid on');
    regionCtx.calls.length = 0;
    const frames = framesUntilExact('grid off');
    // 25 ms of work in frames of 8 ms: one band a frame, top down, without a gap.
    expect(frames.length).toBeGreaterThanOrEqual(4);
    const bands = frames.flat();
    expect(bands).toHaveLength(frames.length);
    bands.forEach(([top, bottom], k) => {
      expect(top).toBe(k === 0 ? 0 : bands[k - 1]?.[1]);
      const cost = ((bottom as number) - (top as number)) * msPerRow;
      expect(cost).toBeLessThanOrEqual(8);
      if (k < bands.length - 1) expect(cost).toBeGreaterThan(4);
    });
    expect(bands.at(-1)?.[1]).toBe(100);
    expect(ops(regionCtx)).toEqual(['drawImage']);
    expect(framesAsked).toBe(frames.length - 1);
  });

  it('sizes the bands anew when the first ones cost other than expected', () => {
    // Learnt from a whole repaint, then the drawing becomes twice as costly.
    paint(camera, 'grid on');
    msPerRow = 0.5;
    regionCtx.calls.length = 0;
    const frames = framesUntilExact('grid off');
    const rows = frames.map((bands) =>
      bands.reduce((sum, [top, bottom]) => sum + (bottom as number) - (top as number), 0),
    );
    // The first band overruns; after it, no frame builds more than its 8 ms.
    expect((rows[0] as number) * msPerRow).toBeGreaterThan(8);
    expect(rows.slice(1).every((count) => count * msPerRow <= 8)).toBe(true);
  });

  it('starts a picture again from the top when the inputs change while it is built', () => {
    paint(camera, 'grid on');
    for (let k = 0; k < 3; k++) paint(camera, 'grid off');
    buildCtx.calls.length = 0;
    regionCtx.calls.length = 0;
    const frames = framesUntilExact('labels off');
    expect(frames[0]?.[0]?.[0]).toBe(0);
    expect(frames.flat().at(-1)?.[1]).toBe(100);
  });

  it('carries on with a picture being built when a drag changes a few regions, repainting their area', () => {
    paint(camera, 'grid on');
    for (let k = 0; k < 3; k++) paint(camera, 'grid off');
    const dragged = [testRegion({ id: 'a', polygon: { vertices: mmRect(0, 0, 10, 9) } })];
    buildCtx.calls.length = 0;
    const frames: number[][][] = [];
    for (let state = null, k = 0; state !== 'exact' && k < 50; k++) {
      state = paint(camera, 'grid off', dragged);
      frames.push(clearedRows(buildCtx) as number[][]);
      buildCtx.calls.length = 0;
    }
    // The first frame repaints the region's box, grown by the outlines' reach, then the next band.
    expect(frames[0]?.[0]).toEqual([-3, 103]);
    expect(frames[0]?.[1]?.[0]).toBeGreaterThan(20);
    expect(frames.flat().at(-1)?.[1]).toBe(100);
  });

  it('moves a slow picture by a whole-pixel pan, paints the uncovered strips, and builds it at rest', () => {
    paint(camera, 'grid on');
    regionCtx.calls.length = 0;
    // The canvas shows 10 px per millimetre: the camera moves 0.4 mm left and 0.3 mm down.
    const panned = { ...camera, x: camera.x - 0.0004, y: camera.y - 0.0003 };
    expect(paint(panned, 'grid on')).toBe('moved');
    const move = regionCtx.calls.find((call) => call.op === 'drawImage');
    expect(move?.args).toEqual([canvas, 4, -3]);
    expect(regionCtx.calls.filter((call) => call.op === 'clearRect').map((c) => c.args)).toEqual([
      [0, 0, 4, 100],
      [4, 97, 96, 3],
    ]);
    expect(buildCtx.calls).toEqual([]);
    // A frame for the overlays alone keeps the moved picture until the camera rests.
    expect(paint(panned, 'grid on')).toBe('moved');
    expect(buildCtx.calls).toEqual([]);
    rest?.();
    regionCtx.calls.length = 0;
    const frames = framesUntilExact('grid on', panned);
    expect(frames.flat().at(-1)?.[1]).toBe(100);
  });

  it('shows a slow layer scaled while the camera moves, and builds it once the camera rests', () => {
    paint(camera, 'grid on');
    regionCtx.calls.length = 0;
    const zoomed = { ...camera, zoom: 1.25 };
    expect(paint(zoomed, 'grid on')).toBe('scaled');
    expect(ops(regionCtx)).toContain('drawImage');
    expect(buildCtx.calls).toEqual([]);
    // A frame for the overlays alone, before the camera rests, leaves the scaled picture.
    regionCtx.calls.length = 0;
    expect(paint(zoomed, 'grid on')).toBe('scaled');
    expect(regionCtx.calls).toEqual([]);
    rest?.();
    expect(framesAsked).toBe(1);
    expect(paint(zoomed, 'grid on')).toBe('scaled');
    expect(clearedRows(buildCtx)[0]?.[0]).toBe(0);
  });
});

describe('a resize of the region canvas', () => {
  it('keeps the last picture, shown scaled, while the layer is built for the new size', () => {
    paint(camera, 'grid on');
    painter.resizing(canvas);
    regionCtx.calls.length = 0;
    expect(paint(camera, 'grid on, wider')).toBe('scaled');
    expect(ops(regionCtx)).toEqual(['fillRect', 'drawImage']);
    regionCtx.calls.length = 0;
    const frames = framesUntilExact('grid on, wider');
    expect(frames.flat().at(-1)?.[1]).toBe(100);
  });
});
