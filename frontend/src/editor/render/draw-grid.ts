import type { Die, GridDefinition } from '../../model/project';
import { niceStep } from '../viewport/nice-step';
import { pixelsPerMetre, worldToScreen, type Viewport } from '../viewport/viewport';
import type { CanvasColors } from './canvas-colors';

const dieOutlineWidthPx = 1.5;

/**
 * Every how many cells a grid line is drawn, so that drawn lines stay about 4 px apart; none when
 * cells are under 1.5 px.
 */
export function gridLineStep(cellSizePx: number): number | null {
  if (cellSizePx < 1.5) return null;
  if (cellSizePx < 4) return niceStep(Math.ceil(4 / cellSizePx));
  return 1;
}

export function drawDieOutline(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  die: Die,
  colors: CanvasColors,
) {
  const topLeft = worldToScreen(viewport, die.originXM, die.originYM + die.widthYM);
  const bottomRight = worldToScreen(viewport, die.originXM + die.lengthXM, die.originYM);
  ctx.save();
  ctx.strokeStyle = colors.foreground;
  ctx.lineWidth = dieOutlineWidthPx;
  ctx.strokeRect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
  ctx.restore();
}

/** Lines sit on pixel centres so that a 1 px line covers one pixel row or column. */
function pixelCentre(value: number): number {
  return Math.round(value) + 0.5;
}

function drawGridLines(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  die: Die,
  grid: GridDefinition,
  colors: CanvasColors,
) {
  const scale = pixelsPerMetre(viewport);
  const step = gridLineStep(Math.min(grid.cellSizeXM * scale, grid.cellSizeYM * scale));
  if (step === null) return;
  const topLeft = worldToScreen(viewport, die.originXM, die.originYM + die.widthYM);
  const bottomRight = worldToScreen(viewport, die.originXM + die.lengthXM, die.originYM);
  ctx.save();
  ctx.beginPath();
  for (let i = 0; i <= grid.nx; i += step) {
    const x = pixelCentre(worldToScreen(viewport, die.originXM + i * grid.cellSizeXM, 0).x);
    ctx.moveTo(x, topLeft.y);
    ctx.lineTo(x, bottomRight.y);
  }
  for (let j = 0; j <= grid.ny; j += step) {
    const y = pixelCentre(worldToScreen(viewport, 0, die.originYM + j * grid.cellSizeYM).y);
    ctx.moveTo(topLeft.x, y);
    ctx.lineTo(bottomRight.x, y);
  }
  ctx.strokeStyle = colors.foreground;
  if (step === 1) {
    ctx.lineWidth = 1;
    ctx.globalAlpha = colors.isDark ? 0.38 : 0.32;
  } else {
    ctx.lineWidth = 1.25;
    ctx.globalAlpha = colors.isDark ? 0.55 : 0.45;
  }
  ctx.stroke();
  ctx.restore();
}

/** The die outline, always, then the grid lines when shown. */
export function drawGrid(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  die: Die,
  grid: GridDefinition,
  showGrid: boolean,
  colors: CanvasColors,
) {
  drawDieOutline(ctx, viewport, die, colors);
  if (showGrid) drawGridLines(ctx, viewport, die, grid, colors);
}
