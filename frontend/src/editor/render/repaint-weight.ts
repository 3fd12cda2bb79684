import type { DieRegion } from '../../model/project';
import type { Viewport } from '../viewport/viewport';
import { unroundedScreenBox } from './region-shape-cache';

// What a whole repaint costs is learnt per unit of weight. Most of its cost is in placing and tracing
// outlines, so a row's share of it is the vertices of the regions that cross the row; every row also
// costs a little for the background, the grid and the image.

const rowBaseWeight = 1;

/**
 * The weight of each device-pixel row of the canvas: a region's vertex count spread evenly over the
 * rows its box crosses, plus a small weight for the row itself.
 */
export function rowWeights(
  viewport: Viewport,
  regions: readonly DieRegion[],
  devicePixelRatio: number,
  deviceRows: number,
): Float64Array {
  // Added at a region's first row and taken off after its last, then summed down the rows.
  const steps = new Float64Array(deviceRows + 1);
  for (const region of regions) {
    const vertices = region.polygon?.vertices;
    if (!vertices || vertices.length < 3) continue;
    const box = unroundedScreenBox(viewport, vertices);
    const first = Math.floor(box.minY * devicePixelRatio);
    const last = Math.ceil(box.maxY * devicePixelRatio);
    const from = Math.max(0, first);
    const to = Math.min(deviceRows, Math.max(last, first + 1));
    if (from >= to) continue;
    const perRow = vertices.length / Math.max(1, last - first);
    steps[from] = (steps[from] as number) + perRow;
    steps[to] = (steps[to] as number) - perRow;
  }
  const weights = new Float64Array(deviceRows);
  let running = 0;
  for (let row = 0; row < deviceRows; row++) {
    running += steps[row] as number;
    weights[row] = Math.max(0, running) + rowBaseWeight;
  }
  return weights;
}

export function totalWeight(weights: Float64Array, from = 0, end = weights.length): number {
  let sum = 0;
  for (let row = from; row < end; row++) sum += weights[row] as number;
  return sum;
}
