import type { MetricsResult } from '../model/project';

const minPowerPreviewFactor = 0.1;
const maxPowerPreviewFactor = 10;

/** 1 for a value that is not a positive finite number, else the value clamped to 0.1..10. */
export function clampPowerPreviewFactor(value: number): number {
  if (!Number.isFinite(value) || value <= 0) return 1;
  return Math.min(maxPowerPreviewFactor, Math.max(minPowerPreviewFactor, value));
}

/** The metrics with the dynamic power scaled by the preview factor; leakage and areas stay. */
export function applyPowerPreviewFactor(metrics: MetricsResult, factor: number): MetricsResult {
  const f = clampPowerPreviewFactor(factor);
  if (f === 1) return metrics;
  const totalDynamicPowerW = metrics.totalDynamicPowerW * f;
  return {
    regions: metrics.regions.map((region) => {
      const effectiveDynamicPowerW = region.effectiveDynamicPowerW * f;
      const totalPowerW = effectiveDynamicPowerW + region.leakagePowerW;
      return {
        ...region,
        effectiveDynamicPowerW,
        totalPowerW,
        powerDensityWPerM2: region.areaM2 > 0 ? totalPowerW / region.areaM2 : 0,
      };
    }),
    totalDynamicPowerW,
    totalLeakagePowerW: metrics.totalLeakagePowerW,
    totalPowerW: totalDynamicPowerW + metrics.totalLeakagePowerW,
    coverage: metrics.coverage,
  };
}
