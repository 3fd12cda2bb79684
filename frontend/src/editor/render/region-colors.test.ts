import { describe, expect, it } from 'vitest';
import type { DisplayMode } from '../../model/display-mode';
import type { LeakageModel, RegionMetrics } from '../../model/project';
import {
  regionEdgeColor,
  regionFillColor,
  regionGoalCrossColor,
  valueRange,
  type FillContext,
} from './region-colors';
import { testRegion } from './scene-fixtures';

function metrics(
  regionId: string,
  totalPowerW: number | null,
  powerDensityWPerM2: number | null = 0,
): RegionMetrics {
  return {
    regionId,
    areaM2: 1,
    effectiveDynamicPowerW: totalPowerW,
    leakagePowerW: 0,
    totalPowerW,
    powerDensityWPerM2,
  };
}

function context(
  displayMode: DisplayMode,
  isDark: boolean,
  regionMetrics: RegionMetrics[] = [],
  models: Pick<LeakageModel, 'id'>[] = [],
): FillContext {
  return {
    displayMode,
    isDark,
    discretePalette: 'google',
    sequentialPalette: 'red',
    metricsById: new Map(regionMetrics.map((m) => [m.regionId, m])),
    modelIndexById: new Map(models.map((m, index) => [m.id, index])),
    valueRange: valueRange(displayMode, regionMetrics),
  };
}

describe('valueRange', () => {
  it('exists only in the power modes with metrics', () => {
    expect(valueRange('default', [metrics('a', 3)])).toBeNull();
    expect(valueRange('power', [])).toBeNull();
    expect(valueRange('power', [metrics('a', 3), metrics('b', 7)])).toEqual({ min: 0, max: 7 });
    expect(valueRange('powerDensity', [metrics('a', 3, 9), metrics('b', 7, 2)])).toEqual({
      min: 0,
      max: 9,
    });
  });

  it('spans the finite values only: a value that overflowed does not flatten the others', () => {
    expect(valueRange('power', [metrics('a', null), metrics('b', 7)])).toEqual({ min: 0, max: 7 });
    expect(valueRange('power', [metrics('a', Infinity), metrics('b', 7)])).toEqual({
      min: 0,
      max: 7,
    });
  });
});

describe('regionFillColor', () => {
  const bound = testRegion({ id: 'b', leakageModelId: 'm2' });
  const models = [{ id: 'm1' }, { id: 'm2' }];
  it.each([
    [
      'default mode brightens on the dark theme',
      testRegion({ id: 'a' }),
      0,
      context('default', true),
      '#53a6ff',
    ],
    [
      'default mode keeps the colour on the light theme',
      testRegion({ id: 'a' }),
      0,
      context('default', false),
      '#4285F4',
    ],
    [
      'a colour that is not #rrggbb is drawn neutral grey',
      testRegion({ id: 'a', color: 'red' }),
      0,
      context('default', false),
      '#888888',
    ],
    [
      'a short colour is drawn neutral grey, brightened on the dark theme',
      testRegion({ id: 'a', color: '#abc' }),
      0,
      context('default', true),
      '#aaaaaa',
    ],
    [
      'a bound model colours by its index',
      bound,
      0,
      context('leakageModel', false, [], models),
      '#EA4335',
    ],
    [
      'a missing model takes index 0',
      bound,
      3,
      context('leakageModel', false, [], [{ id: 'x' }]),
      '#4285F4',
    ],
    [
      'no model is grey on the light theme',
      testRegion({ id: 'a' }),
      0,
      context('leakageModel', false),
      '#D8D8D8',
    ],
    [
      'no model is dark grey on the dark theme',
      testRegion({ id: 'a', leakageModelId: '' }),
      0,
      context('leakageModel', true),
      '#3A3A3A',
    ],
    [
      'power with every total at 0 W takes the first stop',
      testRegion({ id: 'a' }),
      0,
      context('power', false, [metrics('a', 0)]),
      '#FFFFFF',
    ],
    [
      'power at half the largest total',
      testRegion({ id: 'a' }),
      0,
      context('power', false, [metrics('a', 1), metrics('b', 2)]),
      '#f8cbad',
    ],
    [
      'power at the largest total',
      testRegion({ id: 'b' }),
      0,
      context('power', false, [metrics('a', 1), metrics('b', 2)]),
      '#F8696B',
    ],
    [
      'a total that overflowed (null) takes the last stop',
      testRegion({ id: 'a' }),
      0,
      context('power', false, [metrics('a', null), metrics('b', 2)]),
      '#F8696B',
    ],
    [
      'the others keep their place beside an infinite total',
      testRegion({ id: 'b' }),
      0,
      context('power', false, [metrics('a', Infinity), metrics('b', 1), metrics('c', 2)]),
      '#f8cbad',
    ],
    [
      'an infinite density takes the last stop',
      testRegion({ id: 'a' }),
      0,
      context('powerDensity', false, [metrics('a', 1, Infinity), metrics('b', 1, 4)]),
      '#F8696B',
    ],
    [
      'a region missing from the metrics takes its palette colour by list index',
      testRegion({ id: 'z' }),
      2,
      context('power', false, [metrics('a', 1)]),
      '#FBBC04',
    ],
    [
      'power density scales by density',
      testRegion({ id: 'a' }),
      0,
      context('powerDensity', false, [metrics('a', 9, 4), metrics('b', 1, 4)]),
      '#F8696B',
    ],
    [
      'wireframe mode keeps a palette colour for the outline rule',
      testRegion({ id: 'a' }),
      1,
      context('wireframe', false),
      '#EA4335',
    ],
  ])('%s', (_name, region, listIndex, fillContext, expected) => {
    expect(regionFillColor(region, listIndex, fillContext)).toBe(expected);
  });
});

describe('outline and goal cross colours', () => {
  const filled = testRegion({ id: 'a' });
  const wire = testRegion({ id: 'w', renderMode: 'wireframe', color: '#808080' });
  it.each([
    [
      'a filled region darkens its fill on the dark theme',
      filled,
      '#53a6ff',
      'default',
      true,
      '#4b95e6',
    ],
    [
      'a filled region darkens its fill on the light theme',
      filled,
      '#FFFFFF',
      'default',
      false,
      '#a6a6a6',
    ],
    ['a wireframe region uses its own colour', wire, '#000000', 'default', true, '#a0a0a0'],
    [
      'global wireframe uses the wireframe stroke',
      wire,
      '#000000',
      'wireframe',
      true,
      'rgba(210, 175, 130, 0.72)',
    ],
  ] as const)('%s', (_name, region, fill, mode, isDark, expected) => {
    expect(regionEdgeColor(region, fill, mode, isDark)).toBe(expected);
  });

  it('gives a wireframe region its own colour for the goal cross outside global wireframe', () => {
    expect(regionGoalCrossColor(wire, 'power', false)).toBe('#808080');
    expect(regionGoalCrossColor(wire, 'wireframe', false)).toBe('rgba(145, 105, 70, 0.72)');
    expect(regionGoalCrossColor(filled, 'wireframe', true)).toBe('rgba(210, 175, 130, 0.85)');
  });
});
