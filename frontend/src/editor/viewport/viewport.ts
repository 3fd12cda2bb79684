import type { EditorCamera } from '../../stores/editor-store';

/** The mapping between the die plane (metres, y up) and the canvas (CSS pixels, y down). */
export interface Viewport {
  canvasWidth: number;
  canvasHeight: number;
  /** Scale at zoom 1, set by the last fit. */
  basePixelsPerMeter: number;
  /** (x, y) is the world point at the canvas's bottom-left corner. */
  camera: EditorCamera;
}

/** A point on the canvas in CSS pixels from its top-left corner. */
export interface ScreenPoint {
  x: number;
  y: number;
}

/** A point of the die plane in metres, in the camera's {x, y} form. */
export interface WorldPoint {
  x: number;
  y: number;
}

export const defaultBasePixelsPerMeter = 1000;
export const minZoom = 0.1;
export const maxZoom = 200;

export function clampZoom(zoom: number): number {
  return Math.min(maxZoom, Math.max(minZoom, zoom));
}

export function pixelsPerMetre(viewport: Viewport): number {
  return viewport.camera.zoom * viewport.basePixelsPerMeter;
}

export function worldToScreen(viewport: Viewport, xM: number, yM: number): ScreenPoint {
  const scale = pixelsPerMetre(viewport);
  return {
    x: (xM - viewport.camera.x) * scale,
    y: viewport.canvasHeight - (yM - viewport.camera.y) * scale,
  };
}

export function screenToWorld(viewport: Viewport, x: number, y: number): WorldPoint {
  const scale = pixelsPerMetre(viewport);
  return {
    x: x / scale + viewport.camera.x,
    y: (viewport.canvasHeight - y) / scale + viewport.camera.y,
  };
}

/** The camera at the requested zoom (clamped) that keeps the world point under (x, y) in place. */
export function zoomAt(viewport: Viewport, x: number, y: number, zoom: number): EditorCamera {
  const clamped = clampZoom(zoom);
  const anchor = screenToWorld(viewport, x, y);
  const scale = clamped * viewport.basePixelsPerMeter;
  return {
    x: anchor.x - x / scale,
    y: anchor.y - (viewport.canvasHeight - y) / scale,
    zoom: clamped,
  };
}

/** The camera after a pan drag of (dx, dy) screen pixels: the world follows the pointer. */
export function panCamera(viewport: Viewport, dx: number, dy: number): EditorCamera {
  const scale = pixelsPerMetre(viewport);
  return {
    x: viewport.camera.x - dx / scale,
    y: viewport.camera.y + dy / scale,
    zoom: viewport.camera.zoom,
  };
}
