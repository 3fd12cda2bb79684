import { describe, expect, it } from 'vitest';
import type { LeakageModel, RegionMetrics } from '../../model/project';
import { regionLabelText } from './region-label';
import { testRegion } from './scene-fixtures';

const metrics: RegionMetrics = {
  regionId: 'a',
  areaM2: 1e-6,
  effectiveDynamicPowerW: 1,
  leakagePowerW: 0.25,
  totalPowerW: 1.25,
  powerDensityWPerM2: 1_250_000,
};

const model: LeakageModel = {
  type: 'analytical',
  id: 'm',
  name: 'Core leakage',
  referenceTemperatureK: 358.15,
  referencePowerW: 0.1,
  exponentN: 1,
  gammaPerK: 0.01,
  criticalTemperatureK: 473.15,
};

describe('regionLabelText', () => {
  const plain = testRegion({ id: 'a', name: 'CPU' });
  it.each([
    ['the name by default', plain, 'default', metrics, 'CPU'],
    ['total power in watts', plain, 'power', metrics, '1.25 W'],
    ['power density in W/mm²', plain, 'powerDensity', metrics, '1.25 W/mm²'],
    ['the name in a power mode without metrics', plain, 'power', undefined, 'CPU'],
    [
      'the bound model name',
      testRegion({ id: 'a', leakageModelId: 'm' }),
      'leakageModel',
      undefined,
      'Core leakage',
    ],
    [
      'a model id that names no model',
      testRegion({ id: 'a', leakageModelId: 'gone' }),
      'leakageModel',
      undefined,
      'Missing model',
    ],
    ['no model bound', plain, 'leakageModel', metrics, 'No model'],
  ] as const)('%s', (_name, region, mode, regionMetrics, expected) => {
    expect(regionLabelText(region, mode, regionMetrics, [model])).toBe(expected);
  });
});
