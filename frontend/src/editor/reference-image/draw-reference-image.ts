import type { ReferenceImage } from '../../model/project';
import type { Viewport } from '../viewport/viewport';
import type { ImageCacheView } from '../../operations/reference-image/image-cache';
import { handleCentres, imageScreenRect } from './image-placement';

const selectedFrameColor = 'rgba(37, 99, 235, 1)';
const unselectedFrameColor = 'rgba(59, 130, 246, 0.85)';
const handleSizePx = 8;

/** Draws a loaded picture into the image's place with its frame, and its handles when selected. */
export function paintReferenceImage(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  image: ReferenceImage,
  selected: boolean,
  picture: CanvasImageSource,
): void {
  const rect = imageScreenRect(viewport, image);
  if (rect.w < 1 || rect.h < 1) return;
  ctx.save();
  ctx.globalAlpha = Math.min(1, Math.max(0, image.opacity));
  ctx.drawImage(picture, rect.x, rect.y, rect.w, rect.h);
  ctx.globalAlpha = 1;
  if (selected) {
    ctx.strokeStyle = selectedFrameColor;
    ctx.lineWidth = 2;
    ctx.strokeRect(rect.x, rect.y, rect.w, rect.h);
  } else if (!image.locked) {
    ctx.strokeStyle = unselectedFrameColor;
    ctx.lineWidth = 1;
    ctx.setLineDash([4, 4]);
    ctx.strokeRect(rect.x, rect.y, rect.w, rect.h);
    ctx.setLineDash([]);
  }
  if (selected && !image.locked) {
    ctx.fillStyle = '#ffffff';
    ctx.strokeStyle = selectedFrameColor;
    ctx.lineWidth = 1.5;
    for (const centre of Object.values(handleCentres(rect))) {
      const x = centre.x - handleSizePx / 2;
      const y = centre.y - handleSizePx / 2;
      ctx.fillRect(x, y, handleSizePx, handleSizePx);
      ctx.strokeRect(x, y, handleSizePx, handleSizePx);
    }
  }
  ctx.restore();
}

/** Draws the image from the cache: nothing for a hidden image or one whose picture is not loaded yet. */
export function drawReferenceImage(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  image: ReferenceImage,
  selected: boolean,
  cache: ImageCacheView,
): void {
  if (!image.visible || !image.sourcePath) return;
  const picture = cache.picture(image.sourcePath);
  if (picture) paintReferenceImage(ctx, viewport, image, selected, picture);
}
