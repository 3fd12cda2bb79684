import type { EditorCamera } from '../../stores/editor-store';
import { pixelsPerMetre, type Viewport } from '../viewport/viewport';

/**
 * Where region outlines are placed: rounded to whole pixels for the camera `camera`, then moved by
 * (dx, dy) CSS pixels onto the canvas. Moving points that are already whole pixels by whole pixels
 * hands the canvas the same points as placing them for the moved camera, so a pan can reuse outlines.
 */
export interface OutlinePlacement {
  camera: EditorCamera;
  dx: number;
  dy: number;
}

// Camera steps of whole pixels come back as whole pixels up to the rounding of the camera's metres.
const wholePixelTolerance = 1e-6;

function wholeOrNull(value: number): number | null {
  const whole = Math.round(value);
  return Math.abs(value - whole) <= wholePixelTolerance ? whole : null;
}

/**
 * The placement of outlines placed for `placed` that draws them for `current`, or none when they have
 * to be placed afresh: the zoom, the scale or the canvas differ, or the camera moved by other than
 * whole CSS pixels that are also whole device pixels (outlines are rounded to whole CSS pixels).
 */
export function placementFor(
  placed: Viewport,
  current: Viewport,
  devicePixelRatio: number,
): OutlinePlacement | null {
  if (
    placed.camera.zoom !== current.camera.zoom ||
    placed.basePixelsPerMeter !== current.basePixelsPerMeter ||
    placed.canvasWidth !== current.canvasWidth ||
    placed.canvasHeight !== current.canvasHeight
  ) {
    return null;
  }
  const scale = pixelsPerMetre(current);
  const dx = wholeOrNull((placed.camera.x - current.camera.x) * scale);
  const dy = wholeOrNull((current.camera.y - placed.camera.y) * scale);
  if (dx === null || dy === null) return null;
  if (wholeOrNull(dx * devicePixelRatio) === null || wholeOrNull(dy * devicePixelRatio) === null) {
    return null;
  }
  return { camera: placed.camera, dx, dy };
}
