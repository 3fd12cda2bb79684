import { describe, expect, it } from 'vitest';
import type { DieRegion } from '../../model/project';
import { RegionLayerPlan, regionLayerPlan } from './region-layer-plan';
import { mmRect, testRegion, testViewport } from './scene-fixtures';

// The canvas shows 10 x 10 mm; a region of 2 x 2 mm or more shows its label.
const square = (id: string, x: number, y: number, side = 1, more: Partial<DieRegion> = {}) =>
  testRegion({
    id,
    priority: 1 + (id.charCodeAt(1) % 3),
    polygon: { vertices: mmRect(x, y, x + side, y + side) },
    ...more,
  });

const before = [
  square('a1', 0, 0, 3),
  square('b2', 4, 4),
  square('c3', 20, 20),
  square('d4', 6, 1, 2),
  square('e5', 8, 8),
];

/** The list with the region at `index` replaced by `region`. */
const replacing = (index: number, region: DieRegion) =>
  before.map((item, k) => (k === index ? region : item));

const whatItShares = (plan: RegionLayerPlan) => ({
  drawn: plan.drawn.map((region) => region.id),
  candidates: plan.candidates.map(({ region, rough }) => ({ id: region.id, rough })),
  labelled: plan.labelled().map(({ region, anchor }) => ({ id: region.id, anchor })),
});

describe('a plan made from an earlier one whose regions were replaced', () => {
  const selection = new Set(['b2']);
  const cases: [string, readonly DieRegion[]][] = [
    ['a region moved on the canvas', replacing(1, square('b2', 5, 4))],
    ['a region moved off the canvas', replacing(1, square('b2', 30, 4))],
    ['a region moved onto the canvas', replacing(2, square('c3', 2, 7))],
    ['a region that grows a label', replacing(4, square('e5', 7, 7, 2.5))],
    ['a region that loses its label', replacing(0, square('a1', 0, 0, 1))],
    ['a region hidden', replacing(3, square('d4', 6, 1, 2, { visible: false }))],
    ['the selected region hidden', replacing(1, square('b2', 4, 4, 1, { visible: false }))],
    ['a region of another priority', replacing(4, square('e5', 8, 8, 1, { priority: 9 }))],
    ['a region renamed', replacing(0, square('a1', 0, 0, 3, { name: 'z' }))],
    [
      'a region with two points',
      replacing(3, {
        ...(before[3] as DieRegion),
        polygon: { vertices: mmRect(6, 1, 8, 3).slice(0, 2) },
      }),
    ],
    [
      'two regions moved',
      replacing(0, square('a1', 1, 0, 3)).map((r) => (r.id === 'e5' ? square('e5', 8, 7) : r)),
    ],
    ['a region removed', before.slice(1)],
    ['nothing but a new list', [...before]],
  ];

  it.each(cases)('%s: equals a plan made afresh', (_, after) => {
    for (const labelledBefore of [false, true]) {
      const earlier = new RegionLayerPlan(before, selection, testViewport, null);
      if (labelledBefore) earlier.labelled();
      const kept = new RegionLayerPlan(after, selection, testViewport, null, earlier);
      const fresh = new RegionLayerPlan(after, selection, testViewport, null);
      expect(whatItShares(kept)).toEqual(whatItShares(fresh));
    }
  });

  it('keeps the earlier entries of the regions not replaced, as a drag step does', () => {
    const earlier = new RegionLayerPlan(before, selection, testViewport, null);
    const kept = new RegionLayerPlan(
      replacing(1, square('b2', 5, 4)),
      selection,
      testViewport,
      null,
      earlier,
    );
    expect(
      kept.candidates.filter((candidate) => earlier.candidates.includes(candidate)),
    ).toHaveLength(earlier.candidates.length - 1);
  });

  it('equals a plan made afresh over random moves of a few regions', () => {
    let seed = 7;
    const random = () => ((seed = (seed * 16807) % 2147483647) - 1) / 2147483646;
    let regions = Array.from({ length: 60 }, (_, k) =>
      square(`r${k}`, random() * 14 - 2, random() * 14 - 2, 0.5 + random() * 3),
    );
    for (let step = 0; step < 40; step++) {
      const earlier = regionLayerPlan(regions, selection, testViewport, null);
      if (step % 2) earlier.labelled();
      const moved = new Set([Math.floor(random() * 60), Math.floor(random() * 60)]);
      regions = regions.map((region, k) =>
        moved.has(k)
          ? square(region.id, random() * 14 - 2, random() * 14 - 2, 0.5 + random() * 3)
          : region,
      );
      const kept = regionLayerPlan(regions, selection, testViewport, null);
      const fresh = new RegionLayerPlan(regions, selection, testViewport, null);
      expect(whatItShares(kept)).toEqual(whatItShares(fresh));
    }
  });
});

describe('a plan made from an earlier one for another selection of the same regions', () => {
  const withHidden = replacing(3, square('d4', 6, 1, 2, { visible: false }));
  const cases: [string, readonly DieRegion[], string[], string[], boolean][] = [
    ['another visible region selected, as a click does', before, ['b2'], ['e5'], true],
    ['a hidden region selected, which is then drawn', withHidden, ['b2'], ['d4'], false],
    ['a hidden region no longer selected, which is then left out', withHidden, ['d4'], [], false],
  ];

  it.each(cases)('%s: equals a plan made afresh', (_, regions, from, to, shares) => {
    for (const labelledBefore of [false, true]) {
      const earlier = regionLayerPlan(regions, new Set(from), testViewport, null);
      if (labelledBefore) earlier.labelled();
      const kept = regionLayerPlan(regions, new Set(to), testViewport, null);
      const fresh = new RegionLayerPlan(regions, new Set(to), testViewport, null);
      expect(whatItShares(kept)).toEqual(whatItShares(fresh));
      // Nothing is worked out again for every region when what is drawn stays the same.
      expect(kept.candidates === earlier.candidates).toBe(shares);
    }
  });
});
