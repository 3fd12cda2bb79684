import { formatMm } from '../../lib/number-format';
import { mToMm, mmToM } from '../../lib/units';
import type { Die } from '../../model/project';
import { niceStep } from '../viewport/nice-step';
import { pixelsPerMetre, screenToWorld, worldToScreen, type Viewport } from '../viewport/viewport';
import type { CanvasColors } from './canvas-colors';

export const rulerBandPx = 28;
const minTickSpacingPx = 48;
const majorTickEvery = 5;
const majorTickPx = 10;
const minorTickPx = 6;
const rulerFont = '10px system-ui, sans-serif';
const rangeSlackMm = 1e-6;

/** The ruler step in millimetres: the nice step of at least 48 px, never under 1 mm. */
export function rulerStepMm(pixelsPerMetreValue: number): number {
  return niceStep(Math.max((minTickSpacingPx * 1000) / pixelsPerMetreValue, 0.1));
}

function clamp(value: number, low: number, high: number): number {
  return Math.min(high, Math.max(low, value));
}

interface Tick {
  valueMm: number;
  major: boolean;
}

/** Ticks over [startMm, endMm], counted by their multiple of the step so every fifth is major. */
function ticks(startMm: number, endMm: number, stepMm: number): Tick[] {
  const result: Tick[] = [];
  for (let k = Math.floor(startMm / stepMm); k * stepMm <= endMm + rangeSlackMm; k++) {
    result.push({ valueMm: k * stepMm, major: k % majorTickEvery === 0 });
  }
  return result;
}

/** Millimetre rulers along the top and left edges over the part of the die in view. */
export function drawRulers(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  die: Die,
  width: number,
  height: number,
  colors: CanvasColors,
) {
  const band = rulerBandPx;
  ctx.save();
  ctx.fillStyle = colors.background;
  ctx.globalAlpha = 0.96;
  ctx.beginPath();
  ctx.rect(0, 0, width, band);
  ctx.rect(0, band, band, height - band);
  ctx.fill();
  ctx.globalAlpha = 1;
  ctx.strokeStyle = colors.border;
  ctx.lineWidth = 1;
  ctx.beginPath();
  ctx.moveTo(0, band);
  ctx.lineTo(width, band);
  ctx.moveTo(band, 0);
  ctx.lineTo(band, height);
  ctx.stroke();

  const stepMm = rulerStepMm(pixelsPerMetre(viewport));
  const topLeft = screenToWorld(viewport, band, band);
  const bottomRight = screenToWorld(viewport, width, height);
  const xStart = clamp(topLeft.x, die.originXM, die.originXM + die.lengthXM) - die.originXM;
  const xEnd = clamp(bottomRight.x, die.originXM, die.originXM + die.lengthXM) - die.originXM;
  const yStart = clamp(bottomRight.y, die.originYM, die.originYM + die.widthYM) - die.originYM;
  const yEnd = clamp(topLeft.y, die.originYM, die.originYM + die.widthYM) - die.originYM;

  ctx.strokeStyle = colors.mutedForeground;
  ctx.fillStyle = colors.mutedForeground;
  ctx.font = rulerFont;
  ctx.beginPath();
  ctx.textAlign = 'center';
  ctx.textBaseline = 'top';
  for (const tick of ticks(mToMm(xStart), mToMm(xEnd), stepMm)) {
    const x = worldToScreen(viewport, die.originXM + mmToM(tick.valueMm), 0).x;
    if (x < band - 1 || x > width + 1) continue;
    ctx.moveTo(x, band);
    ctx.lineTo(x, band - (tick.major ? majorTickPx : minorTickPx));
    if (tick.major) ctx.fillText(formatMm(tick.valueMm), x, 2);
  }
  ctx.textAlign = 'right';
  ctx.textBaseline = 'middle';
  for (const tick of ticks(mToMm(yStart), mToMm(yEnd), stepMm)) {
    const y = worldToScreen(viewport, 0, die.originYM + mmToM(tick.valueMm)).y;
    if (y < band - 1 || y > height + 1) continue;
    ctx.moveTo(band, y);
    ctx.lineTo(band - (tick.major ? majorTickPx : minorTickPx), y);
    if (tick.major) ctx.fillText(formatMm(tick.valueMm), band - 3, y);
  }
  ctx.stroke();
  ctx.restore();
}
