import type { Die, ReferenceImage } from '../../model/project';
import type { ReferenceImagePlacement } from '../../stores/editor-store';
import { worldToScreen, type Viewport } from '../viewport/viewport';

export type ImageHandle = 'nw' | 'n' | 'ne' | 'e' | 'se' | 's' | 'sw' | 'w';

export const handleTolerancePx = 7;
export const smallestImageSideM = 1e-4;
export const defaultImageOpacity = 0.45;

export interface ScreenRect {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** The picture's first placement: as large as fits the die, centred on it. */
export function placeReferenceImage(
  die: Die,
  sourcePath: string,
  pictureWidth: number,
  pictureHeight: number,
  fileName: string | null = null,
): ReferenceImage {
  const { lengthXM: length, widthYM: width } = die;
  const pictureAspect = pictureWidth / pictureHeight;
  const wide = pictureAspect > length / width;
  const widthM = wide ? length : width * pictureAspect;
  const heightM = wide ? length / pictureAspect : width;
  return {
    sourcePath,
    fileName,
    originXM: die.originXM + (length - widthM) / 2,
    originYM: die.originYM + (width - heightM) / 2,
    widthM,
    heightM,
    opacity: defaultImageOpacity,
    visible: true,
    locked: false,
    layerOnTop: false,
  };
}

export function imageScreenRect(viewport: Viewport, image: ReferenceImagePlacement): ScreenRect {
  const a = worldToScreen(viewport, image.originXM, image.originYM);
  const b = worldToScreen(viewport, image.originXM + image.widthM, image.originYM + image.heightM);
  return {
    x: Math.min(a.x, b.x),
    y: Math.min(a.y, b.y),
    w: Math.abs(b.x - a.x),
    h: Math.abs(b.y - a.y),
  };
}

export function isPointInImage(x: number, y: number, image: ReferenceImagePlacement): boolean {
  return (
    x >= image.originXM &&
    x <= image.originXM + image.widthM &&
    y >= image.originYM &&
    y <= image.originYM + image.heightM
  );
}

/** The handle centres on the screen rectangle, n being the top edge on screen. */
export function handleCentres(rect: ScreenRect): Record<ImageHandle, { x: number; y: number }> {
  const { x, y, w, h } = rect;
  return {
    nw: { x, y },
    n: { x: x + w / 2, y },
    ne: { x: x + w, y },
    e: { x: x + w, y: y + h / 2 },
    se: { x: x + w, y: y + h },
    s: { x: x + w / 2, y: y + h },
    sw: { x, y: y + h },
    w: { x, y: y + h / 2 },
  };
}

export function hitImageHandle(
  viewport: Viewport,
  x: number,
  y: number,
  image: ReferenceImagePlacement,
): ImageHandle | null {
  const rect = imageScreenRect(viewport, image);
  if (rect.w < 1 || rect.h < 1) return null;
  const t = handleTolerancePx;
  const left = rect.x;
  const right = rect.x + rect.w;
  const top = rect.y;
  const bottom = rect.y + rect.h;
  const withinY = y >= top - t && y <= bottom + t;
  const withinX = x >= left - t && x <= right + t;
  const west = Math.abs(x - left) <= t && withinY;
  const east = Math.abs(x - right) <= t && withinY;
  const north = Math.abs(y - top) <= t && withinX;
  const south = Math.abs(y - bottom) <= t && withinX;
  if (north && west) return 'nw';
  if (north && east) return 'ne';
  if (south && west) return 'sw';
  if (south && east) return 'se';
  if (north) return 'n';
  if (south) return 's';
  if (west) return 'w';
  if (east) return 'e';
  return null;
}

const handleCursors: Record<ImageHandle, string> = {
  n: 'ns-resize',
  s: 'ns-resize',
  e: 'ew-resize',
  w: 'ew-resize',
  ne: 'nesw-resize',
  sw: 'nesw-resize',
  nw: 'nwse-resize',
  se: 'nwse-resize',
};

export function imageHandleCursor(handle: ImageHandle): string {
  return handleCursors[handle];
}

/** A box from its edges: crossed edges meet 0.1 mm apart at their midpoint; too small a box is none. */
export function normaliseImageBox(
  left: number,
  bottom: number,
  right: number,
  top: number,
): ReferenceImagePlacement | null {
  const half = smallestImageSideM / 2;
  let [l, r, b, t] = [left, right, bottom, top];
  if (l > r) [l, r] = [(l + r) / 2 - half, (l + r) / 2 + half];
  if (b > t) [b, t] = [(b + t) / 2 - half, (b + t) / 2 + half];
  if (r - l < smallestImageSideM || t - b < smallestImageSideM) return null;
  return { originXM: l, originYM: b, widthM: r - l, heightM: t - b };
}

function resizeFree(handle: ImageHandle, x: number, y: number, box: ReferenceImagePlacement) {
  let l = box.originXM;
  let r = box.originXM + box.widthM;
  let b = box.originYM;
  let t = box.originYM + box.heightM;
  if (handle.includes('w')) l = x;
  if (handle.includes('e')) r = x;
  if (handle.includes('s')) b = y;
  if (handle.includes('n')) t = y;
  return normaliseImageBox(l, b, r, t);
}

function resizeKeepingAspect(
  handle: ImageHandle,
  x: number,
  y: number,
  box: ReferenceImagePlacement,
) {
  const aspect = box.widthM / box.heightM;
  const l = box.originXM;
  const r = box.originXM + box.widthM;
  const b = box.originYM;
  const t = box.originYM + box.heightM;
  const atLeast = (d: number) => Math.max(smallestImageSideM, d);
  if (handle.length === 2) {
    const fixedX = handle.includes('w') ? r : l;
    const fixedY = handle.includes('s') ? t : b;
    let width = atLeast(Math.abs(x - fixedX));
    let height = atLeast(Math.abs(y - fixedY));
    if (width / height > aspect) height = width / aspect;
    else width = height * aspect;
    const left = handle.includes('w') ? fixedX - width : fixedX;
    const bottom = handle.includes('s') ? fixedY - height : fixedY;
    return normaliseImageBox(left, bottom, left + width, bottom + height);
  }
  if (handle === 'e' || handle === 'w') {
    const fixedX = handle === 'w' ? r : l;
    const width = atLeast(Math.abs(x - fixedX));
    const height = width / aspect;
    const left = handle === 'w' ? fixedX - width : fixedX;
    const bottom = (b + t) / 2 - height / 2;
    return normaliseImageBox(left, bottom, left + width, bottom + height);
  }
  const fixedY = handle === 's' ? t : b;
  const height = atLeast(Math.abs(y - fixedY));
  const width = height * aspect;
  const bottom = handle === 's' ? fixedY - height : fixedY;
  const left = (l + r) / 2 - width / 2;
  return normaliseImageBox(left, bottom, left + width, bottom + height);
}

/** The box after dragging `handle` to (x, y) in metres, or null when a side would be under 0.1 mm. */
export function resizeReferenceImage(
  handle: ImageHandle,
  x: number,
  y: number,
  boxAtPress: ReferenceImagePlacement,
  keepAspect: boolean,
): ReferenceImagePlacement | null {
  return keepAspect
    ? resizeKeepingAspect(handle, x, y, boxAtPress)
    : resizeFree(handle, x, y, boxAtPress);
}
