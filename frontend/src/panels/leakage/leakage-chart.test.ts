import { describe, expect, it } from 'vitest';
import { drawnTexts, RecordingContext } from '../../editor/render/recording-context';
import type { LeakageEvalPoint } from '../../model/project';
import {
  chartScales,
  drawLeakageCurve,
  nearestSampleIndex,
  readoutPosition,
} from './leakage-chart';

// Measures 6 px a character, as the recording context does.
const measure = new RecordingContext().asContext();

const samples: LeakageEvalPoint[] = [
  { tC: -40, pW: 0.5, extrapolated: true },
  { tC: 55, pW: 1, extrapolated: false },
  { tC: 150, pW: 2, extrapolated: false },
];

describe('the curve chart', () => {
  it('spans the plot box from the coolest to the hottest sample and from 0 to 1.1 × the top power', () => {
    const scales = chartScales(401, samples, measure);
    expect(scales.height).toBe(201);
    expect(scales.x(-40)).toBe(40);
    expect(scales.x(150)).toBe(361);
    expect(scales.y(0)).toBe(201 - 28);
    expect(scales.y(2.2)).toBeCloseTo(28);
  });

  it.each<[string, LeakageEvalPoint[], number, number]>([
    [
      'all powers zero: the top is 1.1e-12 W',
      [
        { tC: 0, pW: 0, extrapolated: false },
        { tC: 10, pW: 0, extrapolated: false },
      ],
      1.1e-12,
      40,
    ],
    ['one temperature: a span of 1', [{ tC: 25, pW: 1, extrapolated: false }], 1.1, 40],
  ])('%s', (_, points, topW, firstX) => {
    const scales = chartScales(200, points, measure);
    expect(scales.topW).toBeCloseTo(topW, 20);
    expect(scales.x(points[0]?.tC ?? 0)).toBe(firstX);
  });

  it.each([
    ['left of the plot', 0, 0],
    ['nearer the middle sample', 190, 1],
    ['exactly between two samples: the first', (40 + 200) / 2, 0],
    ['beyond the right edge', 500, 2],
  ])('picks the sample %s', (_, x, index) => {
    expect(nearestSampleIndex(chartScales(400, samples, measure), samples, x)).toBe(index);
  });

  it('labels the temperature range, the top of the scale and zero in the text colour', () => {
    const recorder = new RecordingContext();
    drawLeakageCurve(
      recorder.asContext(),
      chartScales(400, samples, measure),
      samples,
      '#123456',
      null,
    );
    expect(drawnTexts(recorder.calls)).toEqual(['-40°C', '150°C', '2.2 W', '0']);
    const curve = recorder.calls.find(
      (call) => call.op === 'stroke' && call.style.lineWidth === 1.75,
    );
    expect(curve?.style.strokeStyle).toBe('#123456');
    expect(curve?.path).toHaveLength(3);
  });

  it.each([
    [
      'a top of 1e21 W and more keeps its exponent',
      5.2964792253217927e300,
      '5.826127147853972e+300 W',
    ],
    ['a top beyond the largest double stays finite', 1.7e308, '1.7976931348623157e+308 W'],
  ])('%s', (_, peakW, label) => {
    const huge = [
      { tC: -40, pW: 0, extrapolated: false },
      { tC: 150, pW: peakW, extrapolated: false },
    ];
    const scales = chartScales(400, huge, measure);
    const recorder = new RecordingContext();
    drawLeakageCurve(recorder.asContext(), scales, huge, '#123456', null);
    expect(drawnTexts(recorder.calls)[2]).toBe(label);
    expect(scales.y(peakW)).toBeGreaterThanOrEqual(28);
    expect(scales.y(peakW)).toBeLessThan(200 - 28);
  });

  it.each([
    ['a short top label: the plot keeps its inset', 1, '1.1 W', 40],
    ['a top label wider than the inset', 5.2964792, '5.826 W', 50],
    ['a top label with an exponent', 5.2964792253217927e300, '5.826127147853972e+300 W', 152],
  ])(
    'fits every label inside the canvas and clear of the plot: %s',
    (_, peakW, label, plotLeft) => {
      const points = [
        { tC: -40, pW: 0, extrapolated: false },
        { tC: 150, pW: peakW, extrapolated: false },
      ];
      const scales = chartScales(400, points, measure);
      const recorder = new RecordingContext();
      drawLeakageCurve(recorder.asContext(), scales, points, '#000', null);
      const texts = recorder.calls.filter((call) => call.op === 'fillText');
      expect(texts.map((call) => call.args[0])).toContain(label);
      expect(scales.x(-40)).toBe(plotLeft);
      for (const { args, style } of texts) {
        const [text, x] = args as [string, number];
        const width = recorder.measureText(text).width;
        const left = style.textAlign === 'right' ? x - width : x;
        expect(left, text).toBeGreaterThanOrEqual(0);
        expect(left + width, text).toBeLessThanOrEqual(400);
        if (text.endsWith(' W') || text === '0') {
          expect(left + width, text).toBeLessThan(scales.x(-40));
        }
      }
    },
  );

  it('marks the hovered sample with a dot and dashed cross-hairs, and keeps the read-out inside', () => {
    const recorder = new RecordingContext();
    const scales = chartScales(400, samples, measure);
    drawLeakageCurve(recorder.asContext(), scales, samples, '#000', 2);
    expect(
      recorder.calls.some((call) => call.op === 'stroke' && call.style.lineDash.join() === '3,3'),
    ).toBe(true);
    const dot = recorder.calls.find((call) => call.op === 'fill' && call.path[0]?.op === 'arc');
    expect(dot?.path[0]?.args.slice(0, 3)).toEqual([scales.x(150), scales.y(2), 3.5]);
    expect(readoutPosition(400, 360, 20)).toEqual({ left: 280, top: 4 });
    expect(readoutPosition(400, 100, 100)).toEqual({ left: 110, top: 64 });
  });
});
