import type { Marquee } from '../../stores/editor-store';
import type { CanvasColors } from './canvas-colors';

/** The selection box: solid while it selects whole regions ("window"), dashed while it selects touched ones. */
export function drawMarquee(ctx: CanvasRenderingContext2D, marquee: Marquee, colors: CanvasColors) {
  const windowMode = marquee.mode === 'window';
  ctx.save();
  ctx.fillStyle = colors.primary;
  ctx.globalAlpha = windowMode ? 0.12 : 0.08;
  ctx.fillRect(marquee.x, marquee.y, marquee.width, marquee.height);
  ctx.strokeStyle = colors.primary;
  ctx.globalAlpha = 0.9;
  ctx.lineWidth = 1;
  ctx.setLineDash(windowMode ? [] : [4, 4]);
  ctx.strokeRect(marquee.x, marquee.y, marquee.width, marquee.height);
  ctx.restore();
}
