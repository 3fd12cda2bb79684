import type { DieRegion } from '../../model/project';
import type { Viewport } from '../viewport/viewport';
import { labelGeometry, screenOutline } from './region-shape-cache';

/** A rectangle of the canvas in CSS pixels. */
export interface ScreenArea {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

// Past this many changed regions, drawing the whole layer costs hardly more than drawing the parts.
const mostChangedRegions = 16;
/** How far a region's outline may paint past its box: a selected outline's width and the smoothing. */
export const outlineReachPx = 3;
/** The smallest box, in square CSS pixels, whose region shows its label. */
export const minLabelAreaPx = 400;

function grown(area: ScreenArea | null, box: ScreenArea): ScreenArea {
  if (!area) return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
  return {
    left: Math.min(area.left, box.left),
    top: Math.min(area.top, box.top),
    right: Math.max(area.right, box.right),
    bottom: Math.max(area.bottom, box.bottom),
  };
}

/**
 * The part of the region layer that a change of the region list alone can alter, on whole device
 * pixels: the boxes of the changed regions before and after, grown by the outlines' reach. Only there
 * do fills, outlines, the shared edges they hand over and crosses differ. None when the whole layer is
 * to be drawn: the list changed in length, many regions changed, or a changed region shows a label
 * (its text reaches past its box).
 */
export function changedRegionsArea(
  before: readonly DieRegion[],
  after: readonly DieRegion[],
  viewport: Viewport,
  showLabels: boolean,
  devicePixelRatio: number,
): ScreenArea | null {
  if (before.length !== after.length) return null;
  let area: ScreenArea | null = null;
  let changed = 0;
  for (let index = 0; index < after.length; index++) {
    const pair = [before[index], after[index]];
    if (pair[0] === pair[1]) continue;
    if (++changed > mostChangedRegions) return null;
    for (const region of pair) {
      const vertices = region?.polygon?.vertices;
      if (!vertices || vertices.length === 0) continue;
      const label = labelGeometry(viewport, vertices).box;
      if (showLabels && label.width * label.height >= minLabelAreaPx) return null;
      area = grown(area, screenOutline(viewport, vertices).box);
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
