import type { Die } from '../../model/project';
import { worldToScreen, type ScreenPoint, type Viewport } from '../viewport/viewport';
import type { CanvasColors } from './canvas-colors';

const axisLengthPx = 40;
const axisLetterFont = '10px Inter, system-ui, sans-serif';

/** Short X and Y arrows from the die origin. */
export function drawAxes(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  die: Die,
  colors: CanvasColors,
) {
  const origin = worldToScreen(viewport, die.originXM, die.originYM);
  ctx.save();
  ctx.strokeStyle = colors.mutedForeground;
  ctx.fillStyle = colors.mutedForeground;
  ctx.globalAlpha = 0.6;
  ctx.lineWidth = 1;
  ctx.beginPath();
  ctx.moveTo(origin.x, origin.y);
  ctx.lineTo(origin.x + axisLengthPx, origin.y);
  ctx.moveTo(origin.x, origin.y);
  ctx.lineTo(origin.x, origin.y - axisLengthPx);
  ctx.stroke();
  ctx.font = axisLetterFont;
  ctx.fillText('X', origin.x + 42, origin.y + 4);
  ctx.fillText('Y', origin.x - 4, origin.y - 42);
  ctx.restore();
}

/** Dashed full-width and full-height lines through the cursor. */
export function drawCrosshair(
  ctx: CanvasRenderingContext2D,
  cursor: ScreenPoint,
  width: number,
  height: number,
  colors: CanvasColors,
) {
  ctx.save();
  ctx.strokeStyle = colors.mutedForeground;
  ctx.globalAlpha = 0.5;
  ctx.lineWidth = 0.5;
  ctx.setLineDash([3, 3]);
  ctx.beginPath();
  ctx.moveTo(0, cursor.y);
  ctx.lineTo(width, cursor.y);
  ctx.moveTo(cursor.x, 0);
  ctx.lineTo(cursor.x, height);
  ctx.stroke();
  ctx.restore();
}
