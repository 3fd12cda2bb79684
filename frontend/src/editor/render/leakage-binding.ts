import type { DieRegion } from '../../model/project';

/** True when the region names a leakage model (which may no longer exist). */
export function regionHasLeakageModel(region: Pick<DieRegion, 'leakageModelId'>): boolean {
  return Boolean(region.leakageModelId);
}
