import { describe, expect, it } from 'vitest';
import { drawAxes, drawCrosshair } from './draw-guides';
import { drawnTexts, RecordingContext } from './recording-context';
import { testColors, testDie, testViewport } from './scene-fixtures';

describe('guides', () => {
  it('draws 40 px axes from the die origin with their letters', () => {
    const recorder = new RecordingContext();
    drawAxes(recorder.asContext(), testViewport, testDie, testColors);
    const [axes, x, y] = recorder.calls;
    expect(axes?.path.map((step) => step.args)).toEqual([
      [0, 100],
      [40, 100],
      [0, 100],
      [0, 60],
    ]);
    expect(axes?.style).toMatchObject({
      strokeStyle: testColors.mutedForeground,
      globalAlpha: 0.6,
    });
    expect(drawnTexts(recorder.calls)).toEqual(['X', 'Y']);
    expect(x?.args.slice(1)).toEqual([42, 104]);
    expect(y?.args.slice(1)).toEqual([-4, 58]);
    expect(y?.style.font).toBe('10px Inter, system-ui, sans-serif');
  });

  it('crosses the whole canvas through the cursor with a fine dashed line', () => {
    const recorder = new RecordingContext();
    drawCrosshair(recorder.asContext(), { x: 12, y: 34 }, 200, 100, testColors);
    const [lines] = recorder.calls;
    expect(lines?.path.map((step) => step.args)).toEqual([
      [0, 34],
      [200, 34],
      [12, 0],
      [12, 100],
    ]);
    expect(lines?.style).toMatchObject({ lineWidth: 0.5, globalAlpha: 0.5, lineDash: [3, 3] });
  });
});
