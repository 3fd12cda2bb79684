/** Reach of an edge pick around the pointer in CSS pixels; it widens when zoomed out. */
export function edgePickThreshold(zoom: number): number {
  return Math.max(6, 8 / Math.sqrt(zoom));
}

/** A moved region's vertex snaps onto another region's vertex within this many CSS pixels. */
export const snapRadius = edgePickThreshold;

/** The context menu finds vertices and edges a little more generously than a press does. */
export const contextMenuVertexRadiusScale = 1.75;
export const contextMenuEdgeThresholdPx = 14;

/** A drawn rectangle must be at least this wide and high. */
export const smallestRectangleM = 1e-6;
