import type { DieRegion, Point2D } from '../../model/project';

/** The vertices of the other regions that a moved region may snap to, hashed into square cells. */
export interface SnapTargets {
  /**
   * The closest pair of a moved vertex and a target within the reach, as the full scan finds it:
   * the smallest distance, then the earlier moved vertex, then the earlier target in region order.
   */
  closestPair(moved: readonly Point2D[], reachM: number): { from: Point2D; to: Point2D } | null;
}

// Cell coordinates stay below this, so that one number can key a cell exactly.
const cellRange = 2 ** 20;

export function createSnapTargets(regions: readonly DieRegion[], cellSizeM: number): SnapTargets {
  const xs: number[] = [];
  const ys: number[] = [];
  for (const region of regions) {
    for (const { xM, yM } of region.polygon.vertices) {
      if (!Number.isFinite(xM) || !Number.isFinite(yM)) continue;
      xs.push(xM);
      ys.push(yM);
    }
  }
  let extent = 0;
  for (let k = 0; k < xs.length; k++) {
    extent = Math.max(extent, Math.abs(xs[k] as number), Math.abs(ys[k] as number));
  }
  const cell = Math.max(
    Number.isFinite(cellSizeM) && cellSizeM > 0 ? cellSizeM : extent,
    extent / (cellRange / 2),
    Number.MIN_VALUE,
  );
  const cellOf = (v: number) => Math.floor(v / cell);
  const keyOf = (cx: number, cy: number) => cx * cellRange * 2 + cy;
  const cells = new Map<number, number[]>();
  for (let k = 0; k < xs.length; k++) {
    const key = keyOf(cellOf(xs[k] as number), cellOf(ys[k] as number));
    const members = cells.get(key);
    if (members) members.push(k);
    else cells.set(key, [k]);
  }

  return {
    closestPair(moved, reachM) {
      let best: { from: Point2D; target: number; distance: number } | null = null;
      const limit = reachM * reachM;
      const span = Math.ceil(reachM / cell);
      // Beyond this many cells per query a scan of every target is cheaper.
      const scanAll = !Number.isFinite(span) || (2 * span + 1) ** 2 > xs.length;
      const consider = (from: Point2D, k: number) => {
        const distance = ((xs[k] as number) - from.xM) ** 2 + ((ys[k] as number) - from.yM) ** 2;
        if (distance > limit) return;
        if (best && (distance > best.distance || (distance === best.distance && k >= best.target)))
          return;
        if (best && distance === best.distance && best.from !== from) return;
        best = { from, target: k, distance };
      };
      for (const from of moved) {
        if (!Number.isFinite(from.xM) || !Number.isFinite(from.yM)) continue;
        if (scanAll) {
          for (let k = 0; k < xs.length; k++) consider(from, k);
          continue;
        }
        const cx = cellOf(from.xM);
        const cy = cellOf(from.yM);
        for (let i = cx - span; i <= cx + span; i++) {
          for (let j = cy - span; j <= cy + span; j++) {
            for (const k of cells.get(keyOf(i, j)) ?? []) consider(from, k);
          }
        }
      }
      if (!best) return null;
      const { from, target } = best as { from: Point2D; target: number };
      return { from, to: { xM: xs[target] as number, yM: ys[target] as number } };
    },
  };
}
