const windowMarginPx = 4;

/**
 * The top-left corner for a menu of the given size asked for at (x, y): moved left and up just as far
 * as it takes to keep the whole menu inside the window, and never past its top-left corner.
 */
export function placeInsideWindow(
  x: number,
  y: number,
  size: { width: number; height: number },
  windowSize: { width: number; height: number },
): { left: number; top: number } {
  const fit = (at: number, extent: number, room: number) =>
    Math.max(windowMarginPx, Math.min(at, room - extent - windowMarginPx));
  return {
    left: fit(x, size.width, windowSize.width),
    top: fit(y, size.height, windowSize.height),
  };
}
