import { describe, expect, it } from 'vitest';
import type { DieRegion } from '../model/project';
import {
  isGoalActive,
  isRegionEditable,
  migrateGoalMode,
  migrateLegacyColors,
  withRenderModeDefault,
  withVisibilityDefaults,
  type StoredRegion,
} from './region-helpers';

function storedRegion(overrides: Partial<StoredRegion> = {}): StoredRegion {
  return {
    id: 'r1',
    name: 'Region_1',
    polygon: { vertices: [] },
    dynamicPowerW: 0,
    deratingFactor: 1,
    leakageModelId: null,
    leakagePowerAtT0OverrideW: null,
    priority: 1,
    averageTemperatureGoalK: null,
    maximumTemperatureGoalK: null,
    color: '#4285F4',
    sourceCells: null,
    ...overrides,
  };
}

describe('migrateGoalMode', () => {
  it.each([
    ['an enabled goal becomes monitoring', { goalEnabled: true }, 'monitoring'],
    ['a disabled goal becomes off', { goalEnabled: false }, 'off'],
    ['no goal key becomes off', {}, 'off'],
    [
      'an existing mode wins over goalEnabled',
      { goalMode: 'convergence', goalEnabled: false },
      'convergence',
    ],
  ] as const)('%s', (_name, overrides, expected) => {
    const migrated = migrateGoalMode(storedRegion(overrides));
    expect(migrated.goalMode).toBe(expected);
    expect('goalEnabled' in migrated).toBe(false);
  });
});

describe('display defaults', () => {
  it('fills a missing render mode, visibility and lock', () => {
    const region = withVisibilityDefaults(withRenderModeDefault(storedRegion()));
    expect([region.renderMode, region.visible, region.locked]).toEqual(['filled', true, false]);
  });

  it('keeps flags that are present', () => {
    const region = withVisibilityDefaults(
      withRenderModeDefault(
        storedRegion({ renderMode: 'wireframe', visible: false, locked: true }),
      ),
    );
    expect([region.renderMode, region.visible, region.locked]).toEqual(['wireframe', false, true]);
  });

  it.each([
    [true, false, true],
    [false, false, false],
    [true, true, false],
  ])('visible %s and locked %s is editable: %s', (visible, locked, expected) => {
    const region = { ...storedRegion(), goalMode: 'off', renderMode: 'filled', visible, locked };
    expect(isRegionEditable(region as DieRegion)).toBe(expected);
  });

  it('treats every mode but off as an active goal', () => {
    expect([isGoalActive('off'), isGoalActive('convergence'), isGoalActive('monitoring')]).toEqual([
      false,
      true,
      true,
    ]);
  });
});

describe('migrateLegacyColors', () => {
  it('recolours every region by position when one wears an earlier colour in any case', () => {
    const regions = [{ color: '#4285F4' }, { color: '#4F8EF7' }, { color: '#123456' }];
    expect(migrateLegacyColors(regions).map((region) => region.color)).toEqual([
      '#4285F4',
      '#EA4335',
      '#FBBC04',
    ]);
  });

  it('returns the same list when no region wears an earlier colour', () => {
    const regions = [{ color: '#123456' }, { color: '#EA4335' }];
    expect(migrateLegacyColors(regions)).toBe(regions);
  });
});
