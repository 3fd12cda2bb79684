import { describe, expect, it } from 'vitest';
import { drawMarquee } from './draw-marquee';
import { RecordingContext } from './recording-context';
import { testColors } from './scene-fixtures';

describe('drawMarquee', () => {
  it.each([
    ['window', 0.12, []],
    ['crossing', 0.08, [4, 4]],
  ] as const)('draws a %s box', (mode, fillAlpha, dash) => {
    const recorder = new RecordingContext();
    drawMarquee(recorder.asContext(), { x: 5, y: 6, width: 30, height: 20, mode }, testColors);
    const [fill, stroke] = recorder.calls;
    expect(fill).toMatchObject({
      op: 'fillRect',
      args: [5, 6, 30, 20],
      style: { globalAlpha: fillAlpha },
    });
    expect(stroke?.style).toMatchObject({
      strokeStyle: testColors.primary,
      globalAlpha: 0.9,
      lineDash: dash,
    });
  });
});
