import { describe, expect, it } from 'vitest';
import type { MetricsResult } from '../model/project';
import { applyPowerPreviewFactor, clampPowerPreviewFactor } from './power-preview';

const metrics: MetricsResult = {
  regions: [
    {
      regionId: 'a',
      areaM2: 0,
      effectiveDynamicPowerW: 1,
      leakagePowerW: 0.5,
      totalPowerW: 1.5,
      powerDensityWPerM2: 7,
    },
    {
      regionId: 'b',
      areaM2: 2,
      effectiveDynamicPowerW: 3,
      leakagePowerW: 1,
      totalPowerW: 4,
      powerDensityWPerM2: 2,
    },
  ],
  totalDynamicPowerW: 4,
  totalLeakagePowerW: 1.5,
  totalPowerW: 5.5,
  coverage: { coveredCells: 1, totalCells: 4, multiplyCoveredCells: 0, coverageFraction: 0.25 },
};

describe('clampPowerPreviewFactor', () => {
  it.each([
    [Number.NaN, 1],
    [Number.POSITIVE_INFINITY, 1],
    [-2, 1],
    [0, 1],
    [0.05, 0.1],
    [12, 10],
    [2.5, 2.5],
  ])('%s gives %s', (value, expected) => {
    expect(clampPowerPreviewFactor(value)).toBe(expected);
  });
});

describe('applyPowerPreviewFactor', () => {
  it('returns the metrics themselves with factor 1, keeping the back end densities', () => {
    expect(applyPowerPreviewFactor(metrics, 1)).toBe(metrics);
    expect(applyPowerPreviewFactor(metrics, 0)).toBe(metrics);
  });

  it('scales dynamic power only and recomputes totals and densities', () => {
    const previewed = applyPowerPreviewFactor(metrics, 2);
    expect(previewed.regions).toEqual([
      { ...metrics.regions[0], effectiveDynamicPowerW: 2, totalPowerW: 2.5, powerDensityWPerM2: 0 },
      { ...metrics.regions[1], effectiveDynamicPowerW: 6, totalPowerW: 7, powerDensityWPerM2: 3.5 },
    ]);
    expect(previewed.totalDynamicPowerW).toBe(8);
    expect(previewed.totalLeakagePowerW).toBe(1.5);
    expect(previewed.totalPowerW).toBe(9.5);
    expect(previewed.coverage).toBe(metrics.coverage);
  });

  it('clamps the factor before applying it', () => {
    expect(applyPowerPreviewFactor(metrics, 50).totalDynamicPowerW).toBe(40);
  });

  it('keeps a value that the back end could not give (null) unknown, never 0', () => {
    const overflowed: MetricsResult = {
      ...metrics,
      regions: [
        {
          regionId: 'c',
          areaM2: 2,
          effectiveDynamicPowerW: null,
          leakagePowerW: 1,
          totalPowerW: null,
          powerDensityWPerM2: null,
        },
        {
          regionId: 'd',
          areaM2: null,
          effectiveDynamicPowerW: 3,
          leakagePowerW: 1,
          totalPowerW: 4,
          powerDensityWPerM2: 0,
        },
      ],
      totalDynamicPowerW: null,
      totalPowerW: null,
    };
    const previewed = applyPowerPreviewFactor(overflowed, 2);
    expect(
      previewed.regions.map((region) => [
        region.effectiveDynamicPowerW,
        region.totalPowerW,
        region.powerDensityWPerM2,
      ]),
    ).toEqual([
      [null, null, null],
      [6, 7, null],
    ]);
    expect([previewed.totalDynamicPowerW, previewed.totalPowerW]).toEqual([null, null]);
  });
});
