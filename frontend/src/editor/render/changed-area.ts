import { grownBox, type Box } from '../../lib/box';
import type { DieRegion } from '../../model/project';
import type { Viewport } from '../viewport/viewport';
import { screenOutline } from './region-shape-cache';

// Past this many changed regions, drawing the whole layer costs hardly more than drawing the parts.
const mostChangedRegions = 16;
/** How far a region's outline may paint past its box: a selected outline's width and the smoothing. */
export const outlineReachPx = 3;

/** Where a region's label paints, or none when it shows no label. */
export type LabelArea = (region: DieRegion) => Box | null;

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
): Box | null {
  if (before.length !== after.length) return null;
  let area: Box | null = null;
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
      area = grownBox(area, screenOutline(viewport, vertices).box);
      const label = labelArea?.(region);
      if (label) area = grownBox(area, label);
    }
  }
  if (!area) return null;
  const ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  const onPixels = (value: number, round: (v: number) => number) => round(value * ratio) / ratio;
  return {
    minX: onPixels(area.minX - outlineReachPx, Math.floor),
    minY: onPixels(area.minY - outlineReachPx, Math.floor),
    maxX: onPixels(area.maxX + outlineReachPx, Math.ceil),
    maxY: onPixels(area.maxY + outlineReachPx, Math.ceil),
  };
}
