import { describe, expect, it } from 'vitest';
import type { ReferenceImage } from '../../model/project';
import { RecordingContext } from '../render/recording-context';
import type { Viewport } from '../viewport/viewport';
import { paintReferenceImage } from './draw-reference-image';

const viewport: Viewport = {
  canvasWidth: 400,
  canvasHeight: 300,
  basePixelsPerMeter: 10_000,
  camera: { x: -0.005, y: -0.005, zoom: 1 },
};
const image: ReferenceImage = {
  sourcePath: '/p/die.png',
  fileName: null,
  originXM: 0,
  originYM: 0,
  widthM: 0.01,
  heightM: 0.005,
  opacity: 1.4,
  visible: true,
  locked: false,
  layerOnTop: false,
};
const picture = {} as CanvasImageSource;

function paint(overrides: Partial<ReferenceImage>, selected: boolean) {
  const recorder = new RecordingContext();
  paintReferenceImage(
    recorder.asContext(),
    viewport,
    { ...image, ...overrides },
    selected,
    picture,
  );
  return recorder.calls;
}

describe('painting the reference image', () => {
  it('draws the picture into its screen rectangle at its opacity, clamped to 1', () => {
    const [drawn] = paint({}, false);
    expect(drawn).toMatchObject({ op: 'drawImage', args: [picture, 50, 200, 100, 50] });
    expect(drawn?.style.globalAlpha).toBe(1);
    expect(paint({ opacity: 0.3 }, false)[0]?.style.globalAlpha).toBe(0.3);
  });

  it.each<[string, Partial<ReferenceImage>, boolean, object[], number]>([
    [
      'selected: a solid 2 px frame and eight handles',
      {},
      true,
      [{ strokeStyle: 'rgba(37, 99, 235, 1)', lineWidth: 2, lineDash: [] }],
      8,
    ],
    [
      'unselected: a dashed 1 px frame',
      {},
      false,
      [{ strokeStyle: 'rgba(59, 130, 246, 0.85)', lineWidth: 1, lineDash: [4, 4] }],
      0,
    ],
    [
      'selected and locked: the frame without handles',
      { locked: true },
      true,
      [{ lineWidth: 2 }],
      0,
    ],
    ['unselected and locked: no frame', { locked: true }, false, [], 0],
  ])('%s', (_, overrides, selected, frames, handles) => {
    const calls = paint(overrides, selected);
    const strokes = calls.filter((call) => call.op === 'strokeRect');
    expect(strokes.slice(0, frames.length).map((call) => call.style)).toMatchObject(frames);
    expect(strokes[0]?.args ?? []).toEqual(frames.length > 0 ? [50, 200, 100, 50] : []);
    const squares = calls.filter((call) => call.op === 'fillRect');
    expect(squares).toHaveLength(handles);
    if (handles > 0) {
      expect(squares[0]).toMatchObject({ args: [46, 196, 8, 8], style: { fillStyle: '#ffffff' } });
    }
  });

  it('draws nothing for a rectangle under one pixel high', () => {
    expect(paint({ heightM: 0.00005 }, true)).toEqual([]);
  });
});
