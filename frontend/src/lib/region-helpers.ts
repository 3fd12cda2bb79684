import type { DieRegion, GoalMode, RegionRenderMode } from '../model/project';
import { defaultDiscretePalette, legacyRegionColors, paletteColor } from './palettes';
import type { DiscretePaletteKey } from './palettes';

export const goalModes: readonly GoalMode[] = ['off', 'convergence', 'monitoring'];
export const goalModeLabels: Record<GoalMode, string> = {
  off: 'Off',
  convergence: 'Convergence',
  monitoring: 'Monitoring',
};

export const renderModes: readonly RegionRenderMode[] = ['filled', 'wireframe'];
export const renderModeLabels: Record<RegionRenderMode, string> = {
  filled: 'Filled',
  wireframe: 'Wireframe',
};
export const renderModeShortLabels: Record<RegionRenderMode, string> = {
  filled: 'Fill',
  wireframe: 'Wire',
};

/** A region as it may arrive from older projects: display flags and the goal mode may be missing. */
export type StoredRegion = Omit<DieRegion, 'goalMode' | 'renderMode' | 'visible' | 'locked'> & {
  goalMode?: GoalMode;
  goalEnabled?: boolean;
  renderMode?: RegionRenderMode;
  visible?: boolean;
  locked?: boolean;
};

export function isGoalActive(mode: GoalMode): boolean {
  return mode !== 'off';
}

/** Replaces the earlier boolean `goalEnabled` by a goal mode; a region that has a mode keeps it. */
export function migrateGoalMode<T extends StoredRegion>(
  region: T,
): Omit<T, 'goalEnabled'> & { goalMode: GoalMode } {
  const { goalEnabled, ...rest } = region;
  if ('goalMode' in region) return rest as Omit<T, 'goalEnabled'> & { goalMode: GoalMode };
  return { ...rest, goalMode: goalEnabled === true ? 'monitoring' : 'off' };
}

export function withRenderModeDefault<T extends StoredRegion>(
  region: T,
): T & { renderMode: RegionRenderMode } {
  return { ...region, renderMode: region.renderMode ?? 'filled' };
}

export function withVisibilityDefaults<T extends StoredRegion>(
  region: T,
): T & { visible: boolean; locked: boolean } {
  return { ...region, visible: region.visible ?? true, locked: region.locked ?? false };
}

export function isRegionVisible(region: DieRegion): boolean {
  return region.visible;
}

export function isRegionLocked(region: DieRegion): boolean {
  return region.locked;
}

export function isRegionEditable(region: DieRegion): boolean {
  return region.visible && !region.locked;
}

/**
 * When any region still wears a colour of the earlier list, every region is recoloured from the palette by
 * its position; otherwise the list is returned as it is.
 */
export function migrateLegacyColors<T extends { color: string }>(
  regions: T[],
  key: DiscretePaletteKey = defaultDiscretePalette,
): T[] {
  const wearsLegacyColor = regions.some((region) =>
    legacyRegionColors.includes(region.color.toLowerCase()),
  );
  if (!wearsLegacyColor) return regions;
  return regions.map((region, index) => ({ ...region, color: paletteColor(key, index) }));
}
