import { describe, expect, it } from 'vitest';
import { darkenedFillColor } from '../../lib/theme-colors';
import type { DieRegion, RegionMetrics } from '../../model/project';
import { drawRegions, labelTextArea, regionSteps, type RegionDrawOptions } from './draw-regions';
import { drawnTexts, RecordingContext, type DrawCall } from './recording-context';
import { mmRect, testColors, testRegion, testViewport } from './scene-fixtures';
import { panCamera, type Viewport } from '../viewport/viewport';

function options(overrides: Partial<RegionDrawOptions> = {}): RegionDrawOptions {
  return {
    showLabels: false,
    selectedRegionIds: new Set(),
    displayMode: 'default',
    regionMetrics: [],
    leakageModels: [],
    discretePalette: 'google',
    sequentialPalette: 'red',
    ...overrides,
  };
}

function draw(regions: DieRegion[], overrides: Partial<RegionDrawOptions> = {}, scale = 1) {
  const recorder = new RecordingContext();
  recorder.setTransform(scale);
  drawRegions(recorder.asContext(), testViewport, regions, testColors, options(overrides));
  return recorder.calls;
}

/** The straight segments a stroke painted, as [x1, y1, x2, y2]. */
function segments(call: DrawCall): number[][] {
  const result: number[][] = [];
  call.path.forEach((step, index) => {
    const previous = call.path[index - 1];
    if (step.op === 'lineTo' && previous && previous.op !== 'closePath') {
      result.push([...previous.args.slice(0, 2), ...step.args]);
    }
  });
  return result;
}

const strokes = (calls: DrawCall[]) => calls.filter((call) => call.op === 'stroke');
const fills = (calls: DrawCall[]) => calls.filter((call) => call.op === 'fill');
const sharedEdge = [50, 50, 50, 100];
const hasSharedEdge = (call: DrawCall) =>
  segments(call).some((s) => s.join() === sharedEdge.join() || s.join() === '50,100,50,50');

// Two neighbours sharing the edge x = 5 mm, y from 0 to 5 mm (screen x 50, y 50..100).
const high = testRegion({ id: 'high', priority: 1, polygon: { vertices: mmRect(0, 0, 5, 5) } });
const low = testRegion({
  id: 'low',
  priority: 2,
  color: '#EA4335',
  polygon: { vertices: mmRect(5, 0, 10, 5) },
});

describe('drawRegions outlines', () => {
  it('strokes a shared edge once, in the colour of the region drawn first', () => {
    const calls = strokes(draw([high, low]));
    expect(calls).toHaveLength(2);
    const [first, second] = calls as [DrawCall, DrawCall];
    expect(first.style.strokeStyle).toBe(darkenedFillColor('#EA4335', false));
    expect(hasSharedEdge(first)).toBe(true);
    expect(hasSharedEdge(second)).toBe(false);
    expect(segments(second)).toHaveLength(3);
  });

  it('outlines a selected region whole in primary and lets its neighbour stroke the shared edge', () => {
    const calls = strokes(draw([high, low], { selectedRegionIds: new Set(['low']) }, 2));
    const [selected, neighbour] = calls as [DrawCall, DrawCall];
    expect(selected.style).toMatchObject({
      strokeStyle: testColors.primary,
      lineWidth: 1,
      lineJoin: 'miter',
      lineCap: 'butt',
    });
    expect(selected.path.at(-1)?.op).toBe('closePath');
    expect(hasSharedEdge(neighbour)).toBe(true);
    expect(neighbour.style.lineWidth).toBe(0.5);
  });

  it('strokes straight runs of edges as one segment each and leaves out edges of no length', () => {
    const mm = (x: number, y: number) => ({ xM: x / 1000, yM: y / 1000 });
    const cases: [string, DieRegion['polygon']['vertices'], number[][]][] = [
      [
        'midpoints and a repeated corner',
        [mm(0, 0), mm(2, 0), mm(5, 0), mm(5, 0), mm(5, 5), mm(0, 5), mm(0, 2)],
        [
          [0, 100, 50, 100],
          [50, 100, 50, 50],
          [50, 50, 0, 50],
          [0, 50, 0, 100],
        ],
      ],
      [
        'a spike out and back along one line',
        [mm(0, 0), mm(8, 0), mm(5, 0), mm(5, 5), mm(0, 5)],
        [
          [0, 100, 80, 100],
          [80, 100, 50, 100],
          [50, 100, 50, 50],
          [50, 50, 0, 50],
          [0, 50, 0, 100],
        ],
      ],
    ];
    for (const [, vertices, expected] of cases) {
      const [outline] = strokes(draw([testRegion({ id: 'r', polygon: { vertices } })]));
      expect(segments(outline as DrawCall)).toEqual(expected);
    }
  });

  it('paints only the regions that reach the area being repainted', () => {
    // The area ends 20 px left of "low" (x from 50): only "high" is painted there.
    const area = { minX: 0, minY: 50, maxX: 27, maxY: 100 };
    expect(fills(draw([high, low], { area })).map((call) => call.style.fillStyle)).toEqual([
      '#4285F4',
    ]);
    const reaching = { ...area, maxX: 47 };
    expect(fills(draw([high, low], { area: reaching }))).toHaveLength(2);
  });

  it('strokes in a repaint of part of the canvas only pieces that a whole repaint strokes', () => {
    // "right" has a vertex halfway up its left side, where it meets "lower" and "upper"; the area
    // leaves those two out, whose edges a whole repaint gives them.
    const lower = testRegion({
      id: 'lower',
      color: '#112233',
      polygon: { vertices: mmRect(0, 0, 5, 5) },
    });
    const upper = testRegion({
      id: 'upper',
      color: '#445566',
      polygon: { vertices: mmRect(0, 5, 5, 10) },
    });
    const right = testRegion({
      id: 'right',
      color: '#778899',
      polygon: { vertices: [...mmRect(5, 0, 10, 10), { xM: 0.005, yM: 0.005 }] },
    });
    const regions = [lower, upper, right];
    const strokePieces = (calls: DrawCall[]) =>
      strokes(calls).flatMap((call) =>
        segments(call).map((piece) => `${call.style.strokeStyle} ${piece.join(' ')}`),
      );
    const selectedRegionIds = new Set<string>();
    const whole = strokePieces(draw(regions, { selectedRegionIds }));
    const area = { minX: 60, minY: 0, maxX: 100, maxY: 100 };
    // The edges handed over among the regions near the area alone, and then, for the same document
    // and selection as the whole repaint, as that repaint handed them over.
    for (const selection of [new Set<string>(), selectedRegionIds]) {
      const part = strokePieces(draw(regions, { area, selectedRegionIds: selection }));
      expect(part.length).toBeGreaterThan(0);
      for (const piece of part) expect(whole).toContain(piece);
    }
  });

  it('rounds region paths to whole pixels', () => {
    const nudged = testRegion({ id: 'n', polygon: { vertices: mmRect(0.04, 0.04, 4.96, 4.96) } });
    const [fill] = fills(draw([nudged]));
    expect(fill?.path[0]?.args).toEqual([0, 100]);
    expect(fill?.path[2]?.args).toEqual([50, 50]);
  });
});

describe('drawRegions visibility and layers', () => {
  const hidden = testRegion({ id: 'hidden', visible: false, color: '#34A853' });
  const locked = testRegion({ id: 'locked', locked: true, color: '#FBBC04' });

  it('skips a hidden region unless it is selected and draws a locked one', () => {
    const fillColors = (calls: DrawCall[]) => fills(calls).map((call) => call.style.fillStyle);
    expect(fillColors(draw([hidden, locked]))).toEqual(['#FBBC04']);
    // Equal priorities: "locked" sorts after "hidden", so it is drawn first.
    expect(fillColors(draw([hidden, locked], { selectedRegionIds: new Set(['hidden']) }))).toEqual([
      '#FBBC04',
      '#34A853',
    ]);
  });

  it('paints every fill before any outline and the labels last', () => {
    const calls = draw([high, low], { showLabels: true });
    const ops = calls.map((call) => call.op);
    expect(ops).toEqual(['fill', 'fill', 'stroke', 'stroke', 'fillText', 'fillText']);
    expect(fills(calls).map((call) => call.style.fillStyle)).toEqual(['#EA4335', '#4285F4']);
  });

  // A row of four regions 25 px wide, their labels centred at x 12.5, 37.5, 62.5 and 87.5.
  const row = (names: string[]) =>
    names.map((name, k) =>
      testRegion({
        id: `row${k}`,
        name,
        polygon: { vertices: mmRect(2.5 * k, 0, 2.5 * k + 2.5, 3) },
      }),
    );
  it.each([
    ['short names: the label centred in it', ['A', 'B', 'C', 'D'], 20, ['A']],
    ['short names: one that reaches it from the right', ['A', 'B', 'C', 'D'], 34, ['A', 'B']],
    ['a long name that reaches it from afar', ['A', 'Bbbbbbbb', 'C', 'D'], 20, ['A', 'Bbbbbbbb']],
  ])(
    'a repaint of part of the canvas draws only the labels that reach into it (%s)',
    (_, names, right, drawn) => {
      const area = { minX: 0, minY: 50, maxX: right, maxY: 100 };
      expect(drawnTexts(draw(row(names), { showLabels: true, area })).sort()).toEqual(drawn);
    },
  );

  it('draws nothing but the label for a region with fewer than three vertices', () => {
    const line = testRegion({
      id: 'line',
      polygon: {
        vertices: [
          { xM: 0, yM: 0 },
          { xM: 0.005, yM: 0.005 },
        ],
      },
    });
    expect(draw([line], { showLabels: true }).map((call) => call.op)).toEqual(['fillText']);
  });
});

describe('drawRegions culling', () => {
  // The canvas shows 0 to 10 mm in x and y.
  const cases: { name: string; vertices: ReturnType<typeof mmRect>; drawn: boolean }[] = [
    { name: 'wholly right of the canvas', vertices: mmRect(20, 0, 30, 5), drawn: false },
    { name: 'wholly above the canvas', vertices: mmRect(0, 12, 5, 20), drawn: false },
    { name: 'wholly left of the canvas', vertices: mmRect(-9, 0, -1, 5), drawn: false },
    { name: 'reaching into the canvas', vertices: mmRect(9, 0, 20, 5), drawn: true },
    {
      name: 'its outline one pixel outside the edge',
      vertices: mmRect(10.1, 0, 20, 5),
      drawn: true,
    },
    { name: 'covering the whole canvas', vertices: mmRect(-50, -50, 50, 50), drawn: true },
  ];
  it.each(cases)('draws a region $name: $drawn', ({ vertices, drawn }) => {
    const calls = draw([testRegion({ id: 'r', polygon: { vertices } })]);
    expect(fills(calls).length > 0).toBe(drawn);
    expect(strokes(calls).length > 0).toBe(drawn);
  });

  it('keeps the label of a region outside the canvas when its text reaches in', () => {
    const outside = testRegion({
      id: 'outside',
      name: 'A long region name',
      polygon: { vertices: mmRect(-3, 4, -1, 6) },
    });
    const far = testRegion({
      id: 'far',
      name: 'Far',
      polygon: { vertices: mmRect(-40, 4, -38, 6) },
    });
    expect(drawnTexts(draw([outside, far], { showLabels: true }))).toEqual(['A long region name']);
  });
});

describe('drawRegions labels', () => {
  it('centres the label on the vertex mean in the label font and colour', () => {
    const [label] = draw([high], { showLabels: true }).filter((call) => call.op === 'fillText');
    expect(label?.args).toEqual(['high', 25, 75]);
    expect(label?.style).toMatchObject({
      font: '12px Inter, system-ui, sans-serif',
      fillStyle: testColors.foreground,
      textAlign: 'center',
      textBaseline: 'middle',
    });
  });

  it('shows a label only on a region of at least 400 square pixels on screen', () => {
    const small = testRegion({ id: 'small', polygon: { vertices: mmRect(0, 0, 1.9, 2) } });
    const enough = testRegion({ id: 'enough', polygon: { vertices: mmRect(5, 5, 7, 7) } });
    expect(drawnTexts(draw([small, enough], { showLabels: true }))).toEqual(['enough']);
  });

  it('labels the power modes from the metrics', () => {
    const metrics: RegionMetrics[] = [
      {
        regionId: 'high',
        areaM2: 2.5e-5,
        effectiveDynamicPowerW: 2,
        leakagePowerW: 0.5,
        totalPowerW: 2.5,
        powerDensityWPerM2: 100_000,
      },
    ];
    const texts = drawnTexts(
      draw([high, low], { showLabels: true, displayMode: 'power', regionMetrics: metrics }),
    );
    expect(texts).toEqual(['low', '2.5 W']);
  });

  // The recorder's text is 6 px a character with ink 1 px past it each side, 14 px up and 3 px down;
  // 'high' is centred on (25, 75).
  const powerMetrics = [{ regionId: 'high', totalPowerW: 2.5 }] as RegionMetrics[];
  const small = testRegion({ id: 'small', polygon: { vertices: mmRect(0, 0, 1, 1) } });
  it.each([
    ['its name', high, {}, { minX: 12, maxX: 38, minY: 61, maxY: 87 }],
    [
      'its power text',
      high,
      { displayMode: 'power', regionMetrics: powerMetrics },
      { minX: 9, maxX: 41, minY: 61, maxY: 87 },
    ],
    ['no label on a box too small for one', small, {}, null],
  ] as const)('measures where the label paints: %s', (_, region, overrides, expected) => {
    const ctx = new RecordingContext().asContext();
    expect(labelTextArea(ctx, testViewport, region, options(overrides))).toEqual(expected);
  });
});

describe('drawRegions display modes', () => {
  it('hatches a region without a leakage model inside its own path', () => {
    const calls = draw([high], { displayMode: 'leakageModel' });
    expect(calls.map((call) => call.op)).toEqual(['fill', 'clip', 'stroke', 'stroke']);
    const [fill, clip, hatch] = calls as [DrawCall, DrawCall, DrawCall];
    expect(fill.style.fillStyle).toBe('#D8D8D8');
    expect(clip.path).toEqual(fill.path);
    expect(hatch.style).toMatchObject({
      strokeStyle: testColors.mutedForeground,
      globalAlpha: 0.28,
    });
    // 45° stripes 6 px apart across the 50 px box, from t = -50 while t < 100.
    expect(segments(hatch)).toHaveLength(25);
    expect(segments(hatch)[0]).toEqual([-50, 50, 0, 100]);
  });

  it('leaves out only the stripes that cross no part of the canvas', () => {
    const wide = testRegion({ id: 'wide', polygon: { vertices: mmRect(-100, 0, 100, 5) } });
    const [, , hatch] = draw([wide], { displayMode: 'leakageModel' }) as DrawCall[];
    // Box x from -1000 to 1000, y from 50 to 100: every stripe of the lattice that meets the canvas.
    const expected: number[][] = [];
    for (let t = -1050; t < 1050; t += 6) {
      if (t + 50 >= -1 && t <= 101) expected.push([t, 50, t + 50, 100]);
    }
    expect(segments(hatch as DrawCall)).toEqual(expected);
  });

  it('fills nothing in wireframe mode and strokes in the wireframe colour', () => {
    const calls = draw([high, low], { displayMode: 'wireframe' });
    expect(fills(calls)).toHaveLength(0);
    expect(strokes(calls).map((call) => call.style.strokeStyle)).toEqual([
      'rgba(175, 135, 95, 0.58)',
      'rgba(175, 135, 95, 0.58)',
    ]);
  });

  it('crosses the centre of a wireframe region that has a goal, and only that one', () => {
    const wireGoal = testRegion({
      id: 'wg',
      renderMode: 'wireframe',
      goalMode: 'monitoring',
      color: '#808080',
    });
    const filledGoal = testRegion({ id: 'fg', goalMode: 'convergence', priority: 5 });
    const calls = strokes(draw([wireGoal, filledGoal]));
    const cross = calls.at(-1) as DrawCall;
    // The two outlines coincide: one outline stroke (the filled region's edges are taken) and a cross.
    expect(calls).toHaveLength(2);
    expect(cross.style.strokeStyle).toBe('#808080');
    // The box is 50 px square: half-length min(6, max(2, 6)) = 6 around (25, 75).
    expect(segments(cross)).toEqual([
      [19, 75, 31, 75],
      [25, 69, 25, 81],
    ]);
  });
});

describe('drawRegions with outlines placed for another camera', () => {
  // Tiles 3 mm wide from -2 mm, some reaching past the canvas's edges, one selected and one with a
  // model; the lines are drawn at a scale of 2 on 1 px per 0.1 mm.
  const tiles = Array.from({ length: 16 }, (_, k) =>
    testRegion({
      id: `t${k}`,
      priority: k + 1,
      color: k % 2 ? '#EA4335' : '#4285F4',
      leakageModelId: k % 5 ? null : 'm',
      polygon: {
        vertices: mmRect(
          -2 + 3 * (k % 4),
          -2 + 3 * Math.floor(k / 4),
          1 + 3 * (k % 4),
          1 + 3 * Math.floor(k / 4),
        ),
      },
    }),
  );
  const placedFor = { ...testViewport, camera: { x: 0.000123, y: -0.000456, zoom: 1.7 } };
  const pannedBy = (dx: number, dy: number) => ({
    ...placedFor,
    camera: panCamera(placedFor, dx, dy),
  });

  function drawIn(viewport: Viewport, extra: Partial<RegionDrawOptions>) {
    const recorder = new RecordingContext();
    recorder.setTransform(2);
    const all = options({ selectedRegionIds: new Set(['t5']), showLabels: true, ...extra });
    drawRegions(recorder.asContext(), viewport, tiles, testColors, all);
    return recorder.calls;
  }

  const cases: [string, number, number, Partial<RegionDrawOptions>][] = [
    ['a pan right and down', 7, 11, {}],
    ['a pan left and up, hatched', -13, -4, { displayMode: 'leakageModel' }],
    ['a pan past a third of the canvas', 40, -35, { displayMode: 'wireframe' }],
    [
      'a repaint of part of the canvas',
      3,
      -2,
      { area: { minX: 20, minY: 30, maxX: 45, maxY: 60 } },
    ],
  ];
  it.each(cases)('%s paints what placing them afresh paints', (_, dx, dy, extra) => {
    const fresh = drawIn(pannedBy(dx, dy), extra);
    // Twice: the second time through the path objects kept with the outlines.
    for (let pass = 0; pass < 2; pass++) {
      const placement = { camera: placedFor.camera, dx, dy };
      expect(drawIn(pannedBy(dx, dy), { ...extra, placement })).toEqual(fresh);
    }
    expect(fills(fresh).length + strokes(fresh).length).toBeGreaterThan(0);
  });
});

describe('regionSteps', () => {
  it('draws many labels over several steps', () => {
    // 30 x 20 squares of 2 mm, each showing its label, on a canvas of 60 x 40 mm.
    const viewport = { ...testViewport, canvasWidth: 600, canvasHeight: 400 };
    const regions = Array.from({ length: 600 }, (_, k) => {
      const [x, y] = [(k % 30) * 2, Math.floor(k / 30) * 2];
      return testRegion({ id: `r${k}`, polygon: { vertices: mmRect(x, y, x + 2, y + 2) } });
    });
    const recorder = new RecordingContext();
    const steps = regionSteps(
      recorder.asContext(),
      viewport,
      regions,
      testColors,
      options({ showLabels: true }),
    );
    // The labels each step drew, the last step being the one that ends the drawing.
    const labelsPerStep: number[] = [];
    let seen = 0;
    for (let done = false; !done;) {
      done = steps.next().done ?? false;
      const now = drawnTexts(recorder.calls).length;
      if (now > seen) labelsPerStep.push(now - seen);
      seen = now;
    }
    expect(labelsPerStep.length).toBeGreaterThan(1);
    expect(drawnTexts(recorder.calls)).toHaveLength(600);
  });

  it('places many outlines over several steps before the first fill, and draws them all', () => {
    // 20 x 10 squares of 0.5 mm on the canvas, new vertex lists that no viewport placed before.
    const regions = Array.from({ length: 200 }, (_, k) => {
      const [x, y] = [(k % 20) * 0.5, Math.floor(k / 20) * 0.5];
      return testRegion({ id: `r${k}`, polygon: { vertices: mmRect(x, y, x + 0.5, y + 0.5) } });
    });
    const recorder = new RecordingContext();
    const steps = regionSteps(recorder.asContext(), testViewport, regions, testColors, options());
    let stepsBeforeFill = 0;
    while (!steps.next().done && fills(recorder.calls).length === 0) stepsBeforeFill++;
    expect(stepsBeforeFill).toBeGreaterThanOrEqual(3);
    for (let step = steps.next(); !step.done; step = steps.next());
    expect(fills(recorder.calls)).toHaveLength(200);
  });
});
