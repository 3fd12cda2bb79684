import type { MetricsResult } from '../model/project';
import { scaleReadout, sumReadouts, type ReadoutValue } from './readout-values';

const minPowerPreviewFactor = 0.1;
const maxPowerPreviewFactor = 10;

/** 1 for a value that is not a positive finite number, else the value clamped to 0.1..10. */
export function clampPowerPreviewFactor(value: number): number {
  if (!Number.isFinite(value) || value <= 0) return 1;
  return Math.min(maxPowerPreviewFactor, Math.max(minPowerPreviewFactor, value));
}

function density(totalPowerW: ReadoutValue, areaM2: ReadoutValue): ReadoutValue {
  if (totalPowerW === null || areaM2 === null) return null;
  return areaM2 > 0 ? totalPowerW / areaM2 : 0;
}

/**
 * The metrics with the dynamic power scaled by the preview factor; leakage and areas stay. A value the
 * back end could not give (null) stays so in every figure made from it.
 */
export function applyPowerPreviewFactor(metrics: MetricsResult, factor: number): MetricsResult {
  const f = clampPowerPreviewFactor(factor);
  if (f === 1) return metrics;
  const totalDynamicPowerW = scaleReadout(metrics.totalDynamicPowerW, f);
  return {
    regions: metrics.regions.map((region) => {
      const effectiveDynamicPowerW = scaleReadout(region.effectiveDynamicPowerW, f);
      const totalPowerW = sumReadouts([effectiveDynamicPowerW, region.leakagePowerW]);
      return {
        ...region,
        effectiveDynamicPowerW,
        totalPowerW,
        powerDensityWPerM2: density(totalPowerW, region.areaM2),
      };
    }),
    totalDynamicPowerW,
    totalLeakagePowerW: metrics.totalLeakagePowerW,
    totalPowerW: sumReadouts([totalDynamicPowerW, metrics.totalLeakagePowerW]),
    coverage: metrics.coverage,
  };
}
