import { pixelsPerMetre, type Viewport } from '../viewport/viewport';
import { layerContext } from './layer-context';

// A region layer too slow to draw in a frame is not drawn afresh for every zoom step: the picture last
// drawn exactly is shown scaled to the new camera until the new picture is built.

/**
 * A whole region layer expected to take longer than this, in milliseconds, is not drawn within a
 * frame: it is scaled during camera steps and built over several frames.
 */
export const slowLayerMs = 12;
/** How long the camera rests, in milliseconds, before a picture moved by a pan is drawn exactly. */
export const restBeforeExactMs = 150;

/** Screen point p of one viewport goes to scale * p + (dx, dy) in another, both in CSS pixels. */
export interface PictureTransform {
  scale: number;
  dx: number;
  dy: number;
}

/**
 * The transform that carries the picture drawn for `drawn` onto the canvas for `current`, so that
 * each world point lands where `current` shows it.
 */
export function pictureTransform(drawn: Viewport, current: Viewport): PictureTransform {
  const toScale = pixelsPerMetre(current);
  const scale = toScale / pixelsPerMetre(drawn);
  return {
    scale,
    dx: (drawn.camera.x - current.camera.x) * toScale,
    dy:
      current.canvasHeight -
      scale * drawn.canvasHeight -
      (drawn.camera.y - current.camera.y) * toScale,
  };
}

/** A copy of the region layer as last drawn exactly, with the viewport it was drawn for. */
export class LayerSnapshot {
  private copy: HTMLCanvasElement | null = null;
  private viewport: Viewport | null = null;

  /** Keeps the canvas's picture, drawn exactly for `viewport`. */
  take(canvas: HTMLCanvasElement, viewport: Viewport): void {
    const copy = (this.copy ??= document.createElement('canvas'));
    copy.width = canvas.width;
    copy.height = canvas.height;
    layerContext(copy)?.drawImage(canvas, 0, 0);
    this.viewport = viewport;
  }

  get taken(): boolean {
    return this.viewport !== null;
  }

  /** Paints the kept picture scaled for `current` over the background; false when none is kept. */
  paint(
    ctx: CanvasRenderingContext2D,
    current: Viewport,
    devicePixelRatio: number,
    background: string,
  ): boolean {
    if (!this.copy || !this.viewport) return false;
    const { canvasWidth: width, canvasHeight: height } = current;
    const { scale, dx, dy } = pictureTransform(this.viewport, current);
    const ratio = devicePixelRatio;
    ctx.save();
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.fillStyle = background;
    ctx.fillRect(0, 0, width, height);
    ctx.setTransform(ratio * scale, 0, 0, ratio * scale, ratio * dx, ratio * dy);
    ctx.drawImage(this.copy, 0, 0, this.viewport.canvasWidth, this.viewport.canvasHeight);
    ctx.restore();
    return true;
  }

  /** Forgets the picture once the canvas shows an exact one again. */
  forget(): void {
    this.viewport = null;
  }
}
