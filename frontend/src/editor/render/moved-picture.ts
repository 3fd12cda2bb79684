import type { ScreenArea } from './screen-box';

// A pan by whole device pixels moves the exact picture instead of drawing it again: only the strips
// that the move uncovers are painted afresh.

/**
 * The parts of a width x height canvas, in CSS pixels, that a picture moved by (dx, dy) leaves
 * uncovered: a column on the side it moved away from, then a row across the rest. The whole canvas
 * when the move is at least as large as the canvas.
 */
export function uncoveredStrips(
  dx: number,
  dy: number,
  width: number,
  height: number,
): ScreenArea[] {
  if (Math.abs(dx) >= width || Math.abs(dy) >= height) {
    return [{ left: 0, top: 0, right: width, bottom: height }];
  }
  const strips: ScreenArea[] = [];
  if (dx > 0) strips.push({ left: 0, top: 0, right: dx, bottom: height });
  if (dx < 0) strips.push({ left: width + dx, top: 0, right: width, bottom: height });
  const left = Math.max(0, dx);
  const right = Math.min(width, width + dx);
  if (dy > 0) strips.push({ left, top: 0, right, bottom: dy });
  if (dy < 0) strips.push({ left, top: height + dy, right, bottom: height });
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
