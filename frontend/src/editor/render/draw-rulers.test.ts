import { describe, expect, it } from 'vitest';
import { drawRulers, rulerStepMm } from './draw-rulers';
import { drawnTexts, RecordingContext } from './recording-context';
import { testColors, testDie } from './scene-fixtures';
import type { Viewport } from '../viewport/viewport';

describe('rulerStepMm', () => {
  it.each([
    ['zoom 1 with the default base', 1000, 50],
    ['a close view never goes under 1 mm', 100_000, 1],
    ['a step of about 48 px', 10_000, 5],
  ])('%s', (_name, pixelsPerMetre, expected) => {
    expect(rulerStepMm(pixelsPerMetre)).toBe(expected);
  });
});

describe('drawRulers', () => {
  // 10 mm die at 20 px per mm, its origin 40 px right of the band and at the bottom edge.
  const viewport: Viewport = {
    canvasWidth: 300,
    canvasHeight: 300,
    basePixelsPerMeter: 20_000,
    camera: { x: -0.0034, y: 0, zoom: 1 },
  };

  function draw() {
    const recorder = new RecordingContext();
    drawRulers(recorder.asContext(), viewport, testDie, 300, 300, testColors);
    return recorder.calls;
  }

  it('covers both bands once with the translucent background before the ticks', () => {
    const [bands, edges] = draw();
    expect(bands).toMatchObject({
      op: 'fill',
      style: { fillStyle: testColors.background, globalAlpha: 0.96 },
    });
    expect(bands?.path.map((step) => step.args)).toEqual([
      [0, 0, 300, 28],
      [0, 28, 28, 272],
    ]);
    expect(edges?.style).toMatchObject({ strokeStyle: testColors.border, lineWidth: 1 });
  });

  it('labels every fifth tick over the part of the die in view', () => {
    const calls = draw();
    // Step 5 mm at 20 px per mm: ticks at 0, 5 and 10 mm on each axis; only 0 is a multiple of 25 mm.
    const labels = calls.filter((call) => call.op === 'fillText');
    expect(drawnTexts(calls)).toEqual(['0', '0']);
    expect(labels[0]?.args).toEqual(['0', 68, 2]);
    expect(labels[0]?.style).toMatchObject({ textAlign: 'center', textBaseline: 'top' });
    expect(labels[1]?.args).toEqual(['0', 25, 300]);
    expect(labels[1]?.style).toMatchObject({ textAlign: 'right', textBaseline: 'middle' });
    const ticks = calls.at(-1);
    const tickLengths = ticks?.path
      .filter((step) => step.op === 'lineTo')
      .map((step, index) =>
        index < 3 ? 28 - (step.args[1] as number) : 28 - (step.args[0] as number),
      );
    expect(tickLengths).toEqual([10, 6, 6, 10, 6, 6]);
  });
});
