import type { Box } from '../../lib/box';

// A pan by whole device pixels moves the exact picture instead of drawing it again: only the strips
// that the move uncovers are painted afresh.

/**
 * The parts of a width x height canvas, in CSS pixels, that a picture moved by (dx, dy) leaves
 * uncovered: a column on the side it moved away from, then a row across the rest. The whole canvas
 * when the move is at least as large as the canvas.
 */
export function uncoveredStrips(dx: number, dy: number, width: number, height: number): Box[] {
  if (Math.abs(dx) >= width || Math.abs(dy) >= height) {
    return [{ minX: 0, minY: 0, maxX: width, maxY: height }];
  }
  const strips: Box[] = [];
  if (dx > 0) strips.push({ minX: 0, minY: 0, maxX: dx, maxY: height });
  if (dx < 0) strips.push({ minX: width + dx, minY: 0, maxX: width, maxY: height });
  const minX = Math.max(0, dx);
  const maxX = Math.min(width, width + dx);
  if (dy > 0) strips.push({ minX, minY: 0, maxX, maxY: dy });
  if (dy < 0) strips.push({ minX, minY: height + dy, maxX, maxY: height });
  return strips;
}

/**
 * Moves the canvas's picture by (dx, dy) CSS pixels, which are whole device pixels. The picture is
 * opaque (the background is painted under everything), so drawing it over itself replaces every
 * pixel it covers; the uncovered strips keep old pixels until they are painted.
 */
export function movePicture(
  ctx: CanvasRenderingContext2D,
  canvas: HTMLCanvasElement,
  dx: number,
  dy: number,
  devicePixelRatio: number,
): void {
  ctx.save();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(canvas, Math.round(dx * devicePixelRatio), Math.round(dy * devicePixelRatio));
  ctx.restore();
}
