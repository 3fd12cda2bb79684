import type { DiscretePaletteKey, SequentialPaletteKey } from '../../lib/palettes';
import type { DisplayMode } from '../../model/display-mode';
import type { DieRegion, LeakageModel, RegionMetrics } from '../../model/project';
import { cachedDrawOrder } from '../viewport/region-order';
import type { ScreenPoint, Viewport } from '../viewport/viewport';
import type { CanvasColors } from './canvas-colors';
import { hairlineWidth } from './drawing-metrics';
import { regionHasLeakageModel } from './leakage-binding';
import {
  isDrawnAsWireframe,
  regionEdgeColor,
  regionFillColor,
  regionGoalCrossColor,
  valueRange,
  type FillContext,
} from './region-colors';
import { regionLabelText } from './region-label';
import {
  boxMeetsCanvas,
  labelGeometry,
  outlineEdgeKeys,
  screenOutline,
} from './region-shape-cache';
import { traceClosedPath, type ScreenBox } from './screen-box';

export interface RegionDrawOptions {
  showLabels: boolean;
  selectedRegionIds: ReadonlySet<string>;
  displayMode: DisplayMode;
  regionMetrics: readonly RegionMetrics[];
  leakageModels: readonly LeakageModel[];
  discretePalette: DiscretePaletteKey;
  sequentialPalette: SequentialPaletteKey;
}

export const regionLabelFont = '12px Inter, system-ui, sans-serif';
const minLabelAreaPx = 400;
const hatchSpacingPx = 6;
// Outlines reach past a region's box by at most a line width; labels stand out by their font size.
const outlineMarginPx = 2;
const labelHalfHeightPx = 12;

interface DrawnRegion {
  region: DieRegion;
  selected: boolean;
  /** Screen points rounded to whole pixels, so neighbouring outlines meet on one pixel line. */
  path: ScreenPoint[];
  box: ScreenBox;
  fill: string;
}

function firstIndexById<T extends { id: string }>(items: readonly T[]): Map<string, number> {
  const indexes = new Map<string, number>();
  items.forEach((item, index) => {
    if (!indexes.has(item.id)) indexes.set(item.id, index);
  });
  return indexes;
}

/** Stripes at 45° inside the region; stripes that cross no part of the canvas are left out. */
function hatch(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  shape: DrawnRegion,
  colors: CanvasColors,
) {
  const { left, right, top, bottom, height } = shape.box;
  // A stripe starting at t runs through x = t + (y - top); keep those meeting the canvas's rows.
  const shownTop = Math.max(top, 0) - top;
  const shownBottom = Math.min(bottom, viewport.canvasHeight) - top;
  const start = left - height;
  const firstStep = Math.max(0, Math.ceil((-1 - shownBottom - start) / hatchSpacingPx));
  const lastT = viewport.canvasWidth + 1 - shownTop;
  ctx.save();
  ctx.beginPath();
  traceClosedPath(ctx, shape.path);
  ctx.clip();
  ctx.beginPath();
  for (let k = firstStep; ; k++) {
    const t = start + k * hatchSpacingPx;
    if (!(t < right + height) || t > lastT) break;
    ctx.moveTo(t, top);
    ctx.lineTo(t + height, bottom);
  }
  ctx.strokeStyle = colors.mutedForeground;
  ctx.globalAlpha = colors.isDark ? 0.35 : 0.28;
  ctx.lineWidth = hairlineWidth(ctx);
  ctx.stroke();
  ctx.restore();
}

function drawFills(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  shapes: DrawnRegion[],
  colors: CanvasColors,
  mode: DisplayMode,
) {
  for (const shape of shapes) {
    if (isDrawnAsWireframe(shape.region, mode)) continue;
    ctx.beginPath();
    traceClosedPath(ctx, shape.path);
    ctx.fillStyle = shape.fill;
    ctx.fill();
    if (mode === 'leakageModel' && !regionHasLeakageModel(shape.region))
      hatch(ctx, viewport, shape, colors);
  }
}

/**
 * Selected regions outline their whole path; the others stroke edge by edge and skip an edge that an
 * unselected region already stroked, so a shared boundary is drawn once.
 */
function drawOutlines(
  ctx: CanvasRenderingContext2D,
  shapes: DrawnRegion[],
  colors: CanvasColors,
  mode: DisplayMode,
) {
  const hairline = hairlineWidth(ctx);
  const strokedEdges = new Set<string>();
  for (const shape of shapes) {
    ctx.save();
    ctx.beginPath();
    if (shape.selected) {
      traceClosedPath(ctx, shape.path);
      ctx.strokeStyle = colors.primary;
      ctx.lineWidth = 2 * hairline;
      ctx.lineJoin = 'miter';
      ctx.lineCap = 'butt';
    } else {
      const keys = outlineEdgeKeys(shape.region.polygon.vertices);
      keys.forEach((key, k) => {
        const next = (k + 1) % keys.length;
        if (strokedEdges.has(key)) return;
        strokedEdges.add(key);
        const from = shape.path[k] as ScreenPoint;
        const to = shape.path[next] as ScreenPoint;
        ctx.moveTo(from.x, from.y);
        ctx.lineTo(to.x, to.y);
      });
      ctx.strokeStyle = regionEdgeColor(shape.region, shape.fill, mode, colors.isDark);
      ctx.lineWidth = hairline;
    }
    ctx.stroke();
    ctx.restore();
  }
}

function drawGoalCrosses(
  ctx: CanvasRenderingContext2D,
  shapes: DrawnRegion[],
  colors: CanvasColors,
  mode: DisplayMode,
) {
  for (const { region, box } of shapes) {
    if (!isDrawnAsWireframe(region, mode) || region.goalMode === 'off') continue;
    if (box.width < 1 || box.height < 1) continue;
    const half = Math.min(6, Math.max(2, 0.12 * Math.min(box.width, box.height)));
    const cx = box.left + box.width / 2;
    const cy = box.top + box.height / 2;
    ctx.save();
    ctx.beginPath();
    ctx.moveTo(cx - half, cy);
    ctx.lineTo(cx + half, cy);
    ctx.moveTo(cx, cy - half);
    ctx.lineTo(cx, cy + half);
    ctx.strokeStyle = regionGoalCrossColor(region, mode, colors.isDark);
    ctx.lineWidth = hairlineWidth(ctx);
    ctx.stroke();
    ctx.restore();
  }
}

function drawLabels(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  regions: DieRegion[],
  colors: CanvasColors,
  options: RegionDrawOptions,
  metricsById: ReadonlyMap<string, RegionMetrics>,
) {
  ctx.save();
  ctx.font = regionLabelFont;
  ctx.fillStyle = colors.foreground;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  for (const region of regions) {
    const vertices = region.polygon.vertices;
    if (vertices.length === 0) continue;
    const { box, anchor } = labelGeometry(viewport, vertices);
    if (box.width * box.height < minLabelAreaPx) continue;
    if (anchor.y < -labelHalfHeightPx || anchor.y > viewport.canvasHeight + labelHalfHeightPx) {
      continue;
    }
    const text = regionLabelText(
      region,
      options.displayMode,
      metricsById.get(region.id),
      options.leakageModels,
    );
    if (anchor.x < 0 || anchor.x > viewport.canvasWidth) {
      const halfWidth = ctx.measureText(text).width / 2;
      if (anchor.x + halfWidth < 0 || anchor.x - halfWidth > viewport.canvasWidth) continue;
    }
    ctx.fillText(text, anchor.x, anchor.y);
  }
  ctx.restore();
}

/** Regions in draw order: fills, outlines, goal crosses, then labels. */
export function drawRegions(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  regions: readonly DieRegion[],
  colors: CanvasColors,
  options: RegionDrawOptions,
) {
  const { displayMode, selectedRegionIds } = options;
  const listIndex = new Map(regions.map((region, index) => [region, index]));
  const metricsById = new Map<string, RegionMetrics>();
  for (const metrics of options.regionMetrics) {
    if (!metricsById.has(metrics.regionId)) metricsById.set(metrics.regionId, metrics);
  }
  const fillContext: FillContext = {
    displayMode,
    isDark: colors.isDark,
    discretePalette: options.discretePalette,
    sequentialPalette: options.sequentialPalette,
    metricsById,
    modelIndexById: firstIndexById(options.leakageModels),
    valueRange: valueRange(displayMode, options.regionMetrics),
  };

  // A hidden region is still drawn while it is selected.
  const drawn = cachedDrawOrder(regions).filter(
    (region) => region.visible || selectedRegionIds.has(region.id),
  );
  // A region wholly outside the canvas draws nothing there; skipping it also leaves its edges to a
  // later neighbour, but those edges lie outside the canvas as well.
  const shapes: DrawnRegion[] = [];
  for (const region of drawn) {
    if (region.polygon.vertices.length < 3) continue;
    const { path, box } = screenOutline(viewport, region.polygon.vertices);
    if (!boxMeetsCanvas(box, viewport, outlineMarginPx)) continue;
    shapes.push({
      region,
      selected: selectedRegionIds.has(region.id),
      path,
      box,
      fill: regionFillColor(region, listIndex.get(region) ?? 0, fillContext),
    });
  }

  ctx.save();
  drawFills(ctx, viewport, shapes, colors, displayMode);
  drawOutlines(ctx, shapes, colors, displayMode);
  drawGoalCrosses(ctx, shapes, colors, displayMode);
  if (options.showLabels) drawLabels(ctx, viewport, drawn, colors, options, metricsById);
  ctx.restore();
}
