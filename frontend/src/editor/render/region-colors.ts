import { regionDisplayColor } from '../../lib/hex-color';
import { paletteColor, sequentialColor } from '../../lib/palettes';
import type { DiscretePaletteKey, SequentialPaletteKey } from '../../lib/palettes';
import { goalCrossColor, regionOutlineColor, themeFillColor } from '../../lib/theme-colors';
import type { DisplayMode } from '../../model/display-mode';
import type { DieRegion, RegionMetrics } from '../../model/project';
import { regionHasLeakageModel } from './leakage-binding';

const unboundFillDark = '#3A3A3A';
const unboundFillLight = '#D8D8D8';

export interface ValueRange {
  min: number;
  max: number;
}

/** What the fill rule needs to know beyond the region itself. */
export interface FillContext {
  displayMode: DisplayMode;
  isDark: boolean;
  discretePalette: DiscretePaletteKey;
  sequentialPalette: SequentialPaletteKey;
  metricsById: ReadonlyMap<string, RegionMetrics>;
  modelIndexById: ReadonlyMap<string, number>;
  valueRange: ValueRange | null;
}

function displayedValue(mode: DisplayMode, metrics: RegionMetrics): number | null {
  return mode === 'power' ? metrics.totalPowerW : metrics.powerDensityWPerM2;
}

/**
 * The scale of the power modes: from 0 to the largest finite value over all regions' metrics; a value
 * that overflowed takes the top of the scale without flattening the others.
 */
export function valueRange(
  mode: DisplayMode,
  metrics: readonly RegionMetrics[],
): ValueRange | null {
  if ((mode !== 'power' && mode !== 'powerDensity') || metrics.length === 0) return null;
  const max = metrics.reduce((largest, m) => {
    const value = displayedValue(mode, m);
    return value !== null && Number.isFinite(value) ? Math.max(largest, value) : largest;
  }, -Infinity);
  return { min: 0, max };
}

/** Global wireframe mode, or a region drawn as wireframe on its own. */
export function isDrawnAsWireframe(region: DieRegion, mode: DisplayMode): boolean {
  return mode === 'wireframe' || region.renderMode === 'wireframe';
}

/** The fill colour of the region at position `listIndex` of the project's region list. */
export function regionFillColor(
  region: DieRegion,
  listIndex: number,
  context: FillContext,
): string {
  const { displayMode, isDark, discretePalette } = context;
  if (displayMode === 'default') return themeFillColor(regionDisplayColor(region.color), isDark);
  if (displayMode === 'leakageModel') {
    if (!regionHasLeakageModel(region)) return isDark ? unboundFillDark : unboundFillLight;
    const modelIndex = context.modelIndexById.get(region.leakageModelId ?? '') ?? 0;
    return themeFillColor(paletteColor(discretePalette, modelIndex), isDark);
  }
  const metrics = context.metricsById.get(region.id);
  const range = context.valueRange;
  if (displayMode === 'wireframe' || !metrics || !range) {
    return themeFillColor(paletteColor(discretePalette, listIndex), isDark);
  }
  const value = displayedValue(displayMode, metrics);
  // A value that overflowed (null from the back end, or an infinity) lies beyond every other one.
  const overflowed = value === null || value === Infinity;
  const t = overflowed ? 1 : range.max > 0 ? value / range.max : 0;
  return sequentialColor(context.sequentialPalette, t);
}

/** The colour of an unselected region's outline. */
export function regionEdgeColor(
  region: DieRegion,
  fillColor: string,
  mode: DisplayMode,
  isDark: boolean,
): string {
  if (mode !== 'wireframe' && region.renderMode === 'wireframe') {
    return themeFillColor(regionDisplayColor(region.color), isDark);
  }
  return regionOutlineColor(fillColor, isDark, mode);
}

export function regionGoalCrossColor(
  region: DieRegion,
  mode: DisplayMode,
  isDark: boolean,
): string {
  if (mode !== 'wireframe' && region.renderMode === 'wireframe') {
    return themeFillColor(regionDisplayColor(region.color), isDark);
  }
  return goalCrossColor(isDark);
}
