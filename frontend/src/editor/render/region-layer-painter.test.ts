import { beforeEach, describe, expect, it } from 'vitest';
import { fallbackDefaultProject } from '../../model/default-project';
import { initialEditorFields } from '../../stores/editor-store';
import type { Viewport } from '../viewport/viewport';
import type { CanvasColors } from './canvas-colors';
import { buildBudgetMs } from './layer-build';
import { regionLayerInputs } from './layer-inputs';
import { RecordingContext } from './recording-context';
import { RegionLayerPainter, type RegionLayerFrame } from './region-layer-painter';
import { mmRect, testColors, testRegion, testScene, testViewport } from './scene-fixtures';
import { drawRegionLayer } from './scene-layers';

// A stand-in clock whose time passes only while layers are drawn: each fill costs `msPerFill`.
// A slow fill makes a step of 64 fills outlast a frame's budget: the 100 squares take two frames.
const slowFillMs = (1.25 * buildBudgetMs) / 64;
let time = 0;
let msPerFill = 0.05;
let rest: (() => void) | null = null;
const clock = {
  now: () => time,
  afterRest: (work: () => void) => (rest = work),
  cancelRest: () => (rest = null),
};

class TimedContext extends RecordingContext {
  override fill(...args: Parameters<RecordingContext['fill']>) {
    time += msPerFill;
    super.fill(...args);
  }
}

/** A canvas of 100 x 100 pixels; giving it a size drops its context's state, as in a browser. */
function fakeCanvas(ctx: RecordingContext): HTMLCanvasElement {
  const resized = () => ctx.reset();
  return {
    get width() {
      return 100;
    },
    set width(_: number) {
      resized();
    },
    get height() {
      return 100;
    },
    set height(_: number) {
      resized();
    },
    getContext: () => ctx,
  } as unknown as HTMLCanvasElement;
}

let regionCtx: TimedContext;
let buildCtx: TimedContext;
let canvas: HTMLCanvasElement;
let framesAsked = 0;
let painter: RegionLayerPainter;
// 10 x 10 squares of 1 mm over the canvas's 100 x 100 pixels.
const regions = Array.from({ length: 100 }, (_, k) =>
  testRegion({
    id: `r${k}`,
    polygon: { vertices: mmRect(k % 10, Math.floor(k / 10), (k % 10) + 1, Math.floor(k / 10) + 1) },
  }),
);

beforeEach(() => {
  time = 0;
  msPerFill = 0.05;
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

const otherInputs = regionLayerInputs(fallbackDefaultProject(), initialEditorFields(), {
  width: 100,
  height: 100,
  devicePixelRatio: 1,
  basePixelsPerMeter: testViewport.basePixelsPerMeter,
  colors: testColors,
  regionMetrics: [],
  drawReferenceImage: () => {},
});
// Each name stands for one value of the inputs other than the regions and the camera, such as the
// grid's visibility: a colour set of its own, the same object whenever the name is given again.
const standIns = new Map<string, CanvasColors>();
function standIn(name: string): CanvasColors {
  const colors = standIns.get(name) ?? { ...testColors };
  standIns.set(name, colors);
  return colors;
}

/** One frame for the camera and a stand-in for the other inputs, such as the grid's visibility. */
function paint(camera: Viewport['camera'], other: string, drawnRegions = regions) {
  const frame: RegionLayerFrame = {
    ctx: regionCtx as unknown as CanvasRenderingContext2D,
    canvas,
    scene: scene(camera, drawnRegions),
    inputs: { ...otherInputs, regions: drawnRegions, camera, colors: standIn(other) },
    colors: testColors,
    width: 100,
    height: 100,
    devicePixelRatio: 1,
    drawReferenceImage: () => {},
  };
  return painter.paint(frame);
}

const scene = (camera: Viewport['camera'], drawnRegions = regions) =>
  testScene({ viewport: { ...testViewport, camera }, regions: drawnRegions });

/** The calls of the region layer drawn at once. */
function drawnAtOnce(camera: Viewport['camera'], drawnRegions = regions) {
  const ctx = new RecordingContext();
  drawRegionLayer(ctx.asContext(), scene(camera, drawnRegions), testColors, 100, 100, () => {});
  return ctx.calls;
}

const camera = testViewport.camera;
const ops = (ctx: RecordingContext) => ctx.calls.map((call) => call.op);
const fillCount = (calls: readonly { op: string }[]) =>
  calls.filter((call) => call.op === 'fill').length;

/** Paints frames with the same inputs until the picture is exact; gives the calls each frame built. */
function framesUntilExact(other: string, at = camera, drawnRegions = regions) {
  const frames: RecordingContext['calls'][] = [];
  for (let k = 0; k < 50; k++) {
    buildCtx.calls.length = 0;
    const state = paint(at, other, drawnRegions);
    frames.push([...buildCtx.calls]);
    if (state === 'exact') return frames;
    expect(regionCtx.calls).toEqual([]);
  }
  throw new Error('the picture never became exact');
}

describe('the region layer from frame to frame', () => {
  it('draws a layer that fits a frame at once, in its frame', () => {
    msPerFill = 0.01;
    expect(paint(camera, 'grid on')).toBe('exact');
    regionCtx.calls.length = 0;
    expect(paint(camera, 'grid off')).toBe('exact');
    expect(regionCtx.calls).toEqual(drawnAtOnce(camera));
    expect(framesAsked).toBe(0);
  });

  it('builds a slow layer over several frames on its own canvas, as drawn at once, then shows it', () => {
    msPerFill = slowFillMs;
    paint(camera, 'grid on');
    regionCtx.calls.length = 0;
    const frames = framesUntilExact('grid off');
    // Each frame draws a step of 64 regions at least.
    expect(frames.map(fillCount)).toEqual([64, 36]);
    expect(frames.flat()).toEqual(drawnAtOnce(camera));
    expect(ops(regionCtx)).toEqual(['drawImage']);
    expect(framesAsked).toBe(frames.length - 1);
  });

  it('starts a picture again when the inputs change while it is built', () => {
    msPerFill = slowFillMs;
    paint(camera, 'grid on');
    paint(camera, 'grid off');
    buildCtx.calls.length = 0;
    regionCtx.calls.length = 0;
    const frames = framesUntilExact('labels off');
    expect(frames.flat()).toEqual(drawnAtOnce(camera));
  });

  it('carries on with a picture being built when a drag changes a few regions, repainting their area once built', () => {
    msPerFill = slowFillMs;
    paint(camera, 'grid on');
    buildCtx.calls.length = 0;
    regionCtx.calls.length = 0;
    paint(camera, 'grid off');
    const begun = [...buildCtx.calls];
    const dragged = regions.map((region, k) =>
      k === 0 ? testRegion({ id: region.id, polygon: { vertices: mmRect(0, 0, 1, 0.8) } }) : region,
    );
    const calls = [...begun, ...framesUntilExact('grid off', camera, dragged).flat()];
    // The steps go on with the regions they began with; the dragged region's box before and after,
    // x 0 to 10 and y 90 to 100, grown by the outlines' reach, is then repainted with the new ones.
    const built = drawnAtOnce(camera);
    expect(calls.slice(0, built.length)).toEqual(built);
    const repaint = calls.slice(built.length);
    expect(repaint.find((call) => call.op === 'clearRect')?.args).toEqual([-3, 87, 16, 16]);
    expect(fillCount(repaint)).toBeGreaterThan(0);
    expect(ops(regionCtx)).toEqual(['drawImage']);
  });

  it('moves a slow picture by a whole-pixel pan, paints the uncovered strips, and builds it at rest', () => {
    msPerFill = slowFillMs;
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
    expect(frames.length).toBeGreaterThan(1);
  });

  it('shows a slow layer scaled while the camera moves, and builds it from the first frame the camera holds still', () => {
    msPerFill = slowFillMs;
    paint(camera, 'grid on');
    regionCtx.calls.length = 0;
    const zoomed = { ...camera, zoom: 1.25 };
    expect(paint(zoomed, 'grid on')).toBe('scaled');
    expect(ops(regionCtx)).toContain('drawImage');
    expect(buildCtx.calls).toEqual([]);
    expect(framesAsked).toBe(1);
    // Each camera step, here back to the first zoom, shows the scaled picture again and builds nothing.
    const back = { ...camera };
    regionCtx.calls.length = 0;
    expect(paint(back, 'grid on')).toBe('scaled');
    expect(ops(regionCtx)).toContain('drawImage');
    expect(buildCtx.calls).toEqual([]);
    // The next frame at the same camera leaves the scaled picture and builds the layer, without
    // waiting for a rest.
    regionCtx.calls.length = 0;
    const frames = framesUntilExact('grid on', back);
    expect(frames[0]?.[0]?.op).toBe('clearRect');
    expect(frames.flat()).toEqual(drawnAtOnce(back));
    expect(rest).toBeNull();
  });
});

describe('a resize of the region canvas', () => {
  it('keeps the last picture, shown scaled, while the layer is built for the new size', () => {
    msPerFill = slowFillMs;
    paint(camera, 'grid on');
    painter.resizing(canvas);
    regionCtx.calls.length = 0;
    expect(paint(camera, 'grid on, wider')).toBe('scaled');
    expect(ops(regionCtx)).toEqual(['fillRect', 'drawImage']);
    regionCtx.calls.length = 0;
    const begun = [...buildCtx.calls];
    const frames = framesUntilExact('grid on, wider');
    expect([...begun, ...frames.flat()].filter((call) => call.op === 'fill')).toHaveLength(100);
  });
});
