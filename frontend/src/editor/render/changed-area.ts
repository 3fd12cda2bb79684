import type { DieRegion } from '../../model/project';
import type { Viewport } from '../viewport/viewport';
import { screenOutline } from './region-shape-cache';
import type { ScreenArea } from './screen-box';

// Past this many changed regions, drawing the whole layer costs hardly more than drawing the parts.
const mostChangedRegions = 16;
/** How far a region's outline may paint past its box: a selected outline's width and the smoothing. */
export const outlineReachPx = 3;

/** The smallest area holding the area, if any, and the box. */
export function grownArea(area: ScreenArea | null, box: ScreenArea): ScreenArea {
  if (!area) return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
  return {
    left: Math.min(area.left, box.left),
    top: Math.min(area.top, box.top),
    right: Math.max(area.right, box.right),
    bottom: Math.max(area.bottom, box.bottom),
  };
}

/** Where a region's label paints, or none when it shows no label. */
export type LabelArea = (region: DieRegion) => ScreenArea | null;

/**
 * The regions whose selection differs between the two sets of ids, or none when there are too many
 * for a repaint of their area to pay.
 */
export function reselectedRegions(
  before: ReadonlySet<string>,
  after: ReadonlySet<string>,
  regions: readonly DieRegion[],
): DieRegion[] | null {
  const toggled = new Set<string>();
  for (const id of before) if (!after.has(id)) toggled.add(id);
  for (const id of after) if (!before.has(id)) toggled.add(id);
  if (toggled.size > mostChangedRegions) return null;
  return toggled.size === 0 ? [] : regions.filter((region) => toggled.has(region.id));
}

/**
 * The part of the region layer that a change of the region list alone, or of the selection of the
 * regions `reselected`, can alter, on whole device pixels: the boxes of the changed regions before and
 * after, and where their labels paint (the text may reach past the box), grown by the outlines' reach.
 * Only there do fills, outlines, the shared edges they hand over, crosses and labels differ. None when
 * the whole layer is to be drawn: the list changed in length or many regions changed. `labelArea` is
 * none while labels are hidden.
 */
export function changedRegionsArea(
  before: readonly DieRegion[],
  after: readonly DieRegion[],
  viewport: Viewport,
  labelArea: LabelArea | null,
  devicePixelRatio: number,
  reselected: readonly DieRegion[] = [],
): ScreenArea | null {
  if (before.length !== after.length) return null;
  let area: ScreenArea | null = null;
  let changed = reselected.length;
  if (changed > mostChangedRegions) return null;
  const pairs: (DieRegion | undefined)[][] = reselected.map((region) => [region]);
  for (let index = 0; index < after.length; index++) {
    const pair = [before[index], after[index]];
    if (pair[0] === pair[1]) continue;
    if (++changed > mostChangedRegions) return null;
    pairs.push(pair);
  }
  for (const pair of pairs) {
    for (const region of pair) {
      const vertices = region?.polygon?.vertices;
      if (!vertices || vertices.length === 0) continue;
      area = grownArea(area, screenOutline(viewport, vertices).box);
      const label = labelArea?.(region);
      if (label) area = grownArea(area, label);
    }
  }
  if (!area) return null;
  const ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  const onPixels = (value: number, round: (v: number) => number) => round(value * ratio) / ratio;
  return {
    left: onPixels(area.left - outlineReachPx, Math.floor),
    top: onPixels(area.top - outlineReachPx, Math.floor),
    right: onPixels(area.right + outlineReachPx, Math.ceil),
    bottom: onPixels(area.bottom + outlineReachPx, Math.ceil),
  };
}

/** True when the box, grown by the margin on every side, meets the area. */
export function boxMeetsArea(box: ScreenArea, area: ScreenArea, margin: number): boolean {
  return (
    box.right >= area.left - margin &&
    box.bottom >= area.top - margin &&
    box.left <= area.right + margin &&
    box.top <= area.bottom + margin
  );
}
