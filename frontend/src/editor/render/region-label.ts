import { formatPowerDensity, formatWatts } from '../../lib/number-format';
import type { DisplayMode } from '../../model/display-mode';
import type { DieRegion, LeakageModel, RegionMetrics } from '../../model/project';
import { regionHasLeakageModel } from './leakage-binding';

/** The text shown on a region in the given display mode. */
export function regionLabelText(
  region: DieRegion,
  mode: DisplayMode,
  metrics: RegionMetrics | undefined,
  leakageModels: readonly LeakageModel[],
): string {
  if (mode === 'power' && metrics) return `${formatWatts(metrics.totalPowerW)} W`;
  if (mode === 'powerDensity' && metrics) {
    return `${formatPowerDensity(metrics.powerDensityWPerM2)} W/mm²`;
  }
  if (mode === 'leakageModel') {
    if (!regionHasLeakageModel(region)) return 'No model';
    return (
      leakageModels.find((model) => model.id === region.leakageModelId)?.name ?? 'Missing model'
    );
  }
  return region.name;
}
