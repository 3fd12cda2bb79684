import { boxHeight, boxOfPoints, boxWidth } from '../../lib/box';
import { formatMetresAsMm } from '../../lib/number-format';
import type { Point2D } from '../../model/project';
import { rectangleFromCorners, sizeFromCorners } from '../../operations/polygon/polygon-shape';
import { worldToScreen, type Viewport } from '../viewport/viewport';
import type { CanvasColors } from './canvas-colors';
import { vertexHandleRadius } from './drawing-metrics';

const draftDash = [6, 4];
const draftLineWidthPx = 1.5;
const cornerDotRadiusPx = 4;
const sizeTextFont = '12px system-ui, sans-serif';
const sizePlatePaddingPx = 12;
const sizePlateHeightPx = 21;

function dot(ctx: CanvasRenderingContext2D, x: number, y: number, radius: number) {
  ctx.beginPath();
  ctx.arc(x, y, radius, 0, 2 * Math.PI);
  ctx.fill();
}

export interface PolygonDraft {
  points: readonly Point2D[];
  valid: boolean;
  previewPoint: Point2D | null;
}

/** The open dashed polyline of the polygon tool, its points, and the closing target once it has three. */
export function drawPolygonDraft(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  draft: PolygonDraft,
  colors: CanvasColors,
) {
  const color = draft.valid ? colors.primary : colors.destructive;
  const radius = vertexHandleRadius(viewport.camera.zoom);
  const screen = draft.points.map((p) => worldToScreen(viewport, p.xM, p.yM));
  const line = draft.previewPoint
    ? [...screen, worldToScreen(viewport, draft.previewPoint.xM, draft.previewPoint.yM)]
    : screen;
  ctx.save();
  ctx.beginPath();
  line.forEach(({ x, y }, index) => (index === 0 ? ctx.moveTo(x, y) : ctx.lineTo(x, y)));
  ctx.strokeStyle = color;
  ctx.lineWidth = draftLineWidthPx;
  ctx.setLineDash(draftDash);
  ctx.stroke();
  ctx.setLineDash([]);
  ctx.fillStyle = color;
  for (const { x, y } of screen) dot(ctx, x, y, radius);
  const first = screen[0];
  if (screen.length >= 3 && first) {
    ctx.beginPath();
    ctx.arc(first.x, first.y, radius + 3, 0, 2 * Math.PI);
    ctx.strokeStyle = colors.primary;
    ctx.lineWidth = 2;
    ctx.stroke();
  }
  ctx.restore();
}

/** The box spanned by the rectangle tool's corners, with its size in millimetres at its centre. */
export function drawRectangleDraft(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  corner: Point2D,
  preview: Point2D,
  colors: CanvasColors,
) {
  const corners = rectangleFromCorners(corner, preview).map((p) =>
    worldToScreen(viewport, p.xM, p.yM),
  );
  const box = boxOfPoints(corners);
  const { minX: left, minY: top } = box;
  const width = boxWidth(box);
  const height = boxHeight(box);
  ctx.save();
  ctx.fillStyle = colors.primary;
  ctx.globalAlpha = 0.12;
  ctx.fillRect(left, top, width, height);
  ctx.globalAlpha = 1;
  ctx.strokeStyle = colors.primary;
  ctx.lineWidth = draftLineWidthPx;
  ctx.setLineDash(draftDash);
  ctx.strokeRect(left, top, width, height);
  ctx.setLineDash([]);
  for (const { x, y } of corners) dot(ctx, x, y, cornerDotRadiusPx);

  const size = sizeFromCorners(corner, preview);
  const text = `${formatMetresAsMm(size.widthM)} × ${formatMetresAsMm(size.heightM)} mm`;
  const centreX = left + width / 2;
  const centreY = top + height / 2;
  ctx.font = sizeTextFont;
  const plateWidth = ctx.measureText(text).width + sizePlatePaddingPx;
  const plateLeft = centreX - plateWidth / 2;
  const plateTop = centreY - sizePlateHeightPx / 2;
  ctx.fillStyle = colors.background;
  ctx.globalAlpha = 0.9;
  ctx.fillRect(plateLeft, plateTop, plateWidth, sizePlateHeightPx);
  ctx.globalAlpha = 1;
  ctx.strokeStyle = colors.border;
  ctx.lineWidth = 1;
  ctx.strokeRect(plateLeft, plateTop, plateWidth, sizePlateHeightPx);
  ctx.fillStyle = colors.foreground;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(text, centreX, centreY);
  ctx.restore();
}
