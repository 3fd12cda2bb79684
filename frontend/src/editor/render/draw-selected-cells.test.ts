import { describe, expect, it } from 'vitest';
import { drawSelectedCells } from './draw-selected-cells';
import { RecordingContext } from './recording-context';
import { testColors, testDie, testGrid, testViewport } from './scene-fixtures';

describe('drawSelectedCells', () => {
  it('fills each selected cell in translucent primary and skips keys that do not parse and cells off the canvas', () => {
    const recorder = new RecordingContext();
    // 20,0 and 0,-5 lie outside the 100 px canvas.
    const keys = new Set(['0,0', '3,2', 'oops', '20,0', '0,-5']);
    drawSelectedCells(recorder.asContext(), testViewport, testDie, testGrid, keys, testColors);
    const [fill] = recorder.calls;
    expect(recorder.calls).toHaveLength(1);
    expect(fill?.style).toMatchObject({ fillStyle: testColors.primary, globalAlpha: 0.25 });
    expect(fill?.path.map((step) => step.args)).toEqual([
      [0, 90, 10, 10],
      [30, 70, 10, 10],
    ]);
  });
});
