import type { Point2D } from '../../model/project';

const keyDecimals = 12;

/** A key for the edge a–b that does not depend on its direction. */
export function edgeKey(a: Point2D, b: Point2D): string {
  const first = [a.xM.toFixed(keyDecimals), a.yM.toFixed(keyDecimals)];
  const second = [b.xM.toFixed(keyDecimals), b.yM.toFixed(keyDecimals)];
  const [x1, y1] = first as [string, string];
  const [x2, y2] = second as [string, string];
  const firstIsSmaller = x1 < x2 || (x1 === x2 && y1 <= y2);
  const [low, high] = firstIsSmaller ? [first, second] : [second, first];
  return `${low.join(',')}|${high.join(',')}`;
}
