import { describe, expect, it } from 'vitest';
import { drawPolygonDraft, drawRectangleDraft, type PolygonDraft } from './draw-drafts';
import { drawnTexts, RecordingContext } from './recording-context';
import { testColors, testViewport } from './scene-fixtures';

const mm = (x: number, y: number) => ({ xM: x / 1000, yM: y / 1000 });

function drawPolygon(draft: PolygonDraft) {
  const recorder = new RecordingContext();
  drawPolygonDraft(recorder.asContext(), testViewport, draft, testColors);
  return recorder.calls;
}

describe('drawPolygonDraft', () => {
  it('dashes an open line on to the preview point and dots each placed point', () => {
    const calls = drawPolygon({
      points: [mm(1, 1), mm(3, 1)],
      valid: true,
      previewPoint: mm(3, 4),
    });
    const [line, ...dots] = calls;
    expect(line?.style).toMatchObject({
      strokeStyle: testColors.primary,
      lineDash: [6, 4],
      lineWidth: 1.5,
    });
    expect(line?.path.map((step) => step.args)).toEqual([
      [10, 90],
      [30, 90],
      [30, 60],
    ]);
    expect(line?.path.some((step) => step.op === 'closePath')).toBe(false);
    expect(dots).toHaveLength(2);
    expect(dots[0]?.path[0]?.args.slice(0, 3)).toEqual([10, 90, 6]);
  });

  it('draws an invalid draft in the destructive colour and rings the first point from three points on', () => {
    const calls = drawPolygon({
      points: [mm(1, 1), mm(3, 3), mm(3, 1), mm(1, 3)],
      valid: false,
      previewPoint: null,
    });
    expect(calls[0]?.style.strokeStyle).toBe(testColors.destructive);
    const ring = calls.at(-1);
    expect(ring?.op).toBe('stroke');
    expect(ring?.style).toMatchObject({
      strokeStyle: testColors.primary,
      lineWidth: 2,
      lineDash: [],
    });
    expect(ring?.path[0]?.args.slice(0, 3)).toEqual([10, 90, 9]);
  });
});

describe('drawRectangleDraft', () => {
  it('shows the box with its size in millimetres on a plate at its centre', () => {
    const recorder = new RecordingContext();
    drawRectangleDraft(recorder.asContext(), testViewport, mm(6, 1), mm(1, 3.5), testColors);
    const calls = recorder.calls;
    expect(calls[0]).toMatchObject({
      op: 'fillRect',
      args: [10, 65, 50, 25],
      style: { fillStyle: testColors.primary, globalAlpha: 0.12 },
    });
    expect(calls[1]).toMatchObject({ op: 'strokeRect', style: { lineDash: [6, 4] } });
    expect(calls.filter((call) => call.op === 'fill')).toHaveLength(4);
    const text = '5 × 2.5 mm';
    expect(drawnTexts(calls)).toEqual([text]);
    const plate = calls.find((call) => call.op === 'fillRect' && call.style.globalAlpha === 0.9);
    // The fake measures 6 px per character; the plate adds 12 px and is 21 px high.
    expect(plate?.args).toEqual([
      35 - (text.length * 6 + 12) / 2,
      77.5 - 10.5,
      text.length * 6 + 12,
      21,
    ]);
  });
});
