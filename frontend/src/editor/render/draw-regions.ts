import { derived } from '../../lib/derived-cache';
import type { DiscretePaletteKey, SequentialPaletteKey } from '../../lib/palettes';
import type { DisplayMode } from '../../model/display-mode';
import type { DieRegion, LeakageModel, RegionMetrics } from '../../model/project';
import type { Viewport } from '../viewport/viewport';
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
import { boxHeight, boxesMeet, boxWidth, type Box } from '../../lib/box';
import { outlineReachPx } from './changed-area';
import { regionLabelText } from './region-label';
import type { OutlinePlacement } from './outline-placement';
import { fillOutline, ownEdgesPath } from './outline-paths';
import { screenOutline, traceOutline, type ScreenOutline } from './region-shape-cache';
import {
  labelPlace,
  outlineMarginPx,
  regionLayerPlan,
  type LabelledRegion,
} from './region-layer-plan';
import { drawAll, type DrawSteps } from './draw-steps';

export interface RegionDrawOptions {
  /** Only this part of the canvas is painted (the caller clips to it); none for all of it. */
  area?: Box | null;
  /** Where the outlines are placed; none to place them for the viewport's camera. */
  placement?: OutlinePlacement | null;
  showLabels: boolean;
  selectedRegionIds: ReadonlySet<string>;
  displayMode: DisplayMode;
  regionMetrics: readonly RegionMetrics[];
  leakageModels: readonly LeakageModel[];
  discretePalette: DiscretePaletteKey;
  sequentialPalette: SequentialPaletteKey;
}

export const regionLabelFont = '12px Inter, system-ui, sans-serif';
/** How many regions' fills or outlines one step of drawing paints. */
const shapesPerStep = 64;
const hatchSpacingPx = 6;
// Labels stand out by their font size.
const labelHalfHeightPx = 12;

interface DrawnRegion {
  region: DieRegion;
  selected: boolean;
  outline: ScreenOutline;
  box: Box;
  fill: string;
}

function firstIndexById<T extends { id: string }>(items: readonly T[]): Map<string, number> {
  const indexes = new Map<string, number>();
  items.forEach((item, index) => {
    if (!indexes.has(item.id)) indexes.set(item.id, index);
  });
  return indexes;
}

/**
 * Stripes at 45° inside the region, whose outline is `outline` or else the context's current path;
 * stripes that cross no part of the canvas (`shown`, where it lies among the placed outlines) are left
 * out.
 */
function hatch(
  ctx: CanvasRenderingContext2D,
  shown: Box,
  shape: DrawnRegion,
  colors: CanvasColors,
  outline: Path2D | null,
) {
  const { minX: left, maxX: right, minY: top, maxY: bottom } = shape.box;
  const height = boxHeight(shape.box);
  // A stripe starting at t runs through x = t + (y - top); keep those meeting the canvas's rows.
  const shownTop = Math.max(top, shown.minY) - top;
  const shownBottom = Math.min(bottom, shown.maxY) - top;
  const start = left - height;
  const firstStep = Math.max(0, Math.ceil((shown.minX - 1 - shownBottom - start) / hatchSpacingPx));
  const lastT = shown.maxX + 1 - shownTop;
  ctx.save();
  if (outline) ctx.clip(outline);
  else ctx.clip();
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

/** Sets a style only when it differs from the last one set, which saves the context parsing it. */
class StyleSetter {
  private last: string | number | null = null;
  constructor(private readonly apply: (value: string | number) => void) {}
  set(value: string | number) {
    if (value === this.last) return;
    this.apply(value);
    this.last = value;
  }
}

function* fillSteps(
  ctx: CanvasRenderingContext2D,
  shown: Box,
  shapes: DrawnRegion[],
  colors: CanvasColors,
  mode: DisplayMode,
) {
  // A hatch restores the fill colour it found.
  const fillStyle = new StyleSetter((value) => (ctx.fillStyle = value as string));
  for (const [index, shape] of shapes.entries()) {
    if (index > 0 && index % shapesPerStep === 0) yield;
    if (isDrawnAsWireframe(shape.region, mode)) continue;
    // A path without area paints nothing, nor does a hatch clipped to it.
    if (boxWidth(shape.box) === 0 || boxHeight(shape.box) === 0) continue;
    fillStyle.set(shape.fill);
    const path = fillOutline(ctx, shape.outline);
    if (mode === 'leakageModel' && !regionHasLeakageModel(shape.region))
      hatch(ctx, shown, shape, colors, path);
  }
}

/**
 * Selected regions outline their whole path; the others stroke edge by edge and skip an edge that an
 * unselected region already stroked, so a shared boundary is drawn once.
 */
function* outlineSteps(
  ctx: CanvasRenderingContext2D,
  shapes: DrawnRegion[],
  marks: readonly (Uint8Array | null)[],
  colors: CanvasColors,
  mode: DisplayMode,
) {
  const hairline = hairlineWidth(ctx);
  // The outline colour follows from the fill colour, which few regions do not share.
  const edgeColors = new Map<string, string>();
  const edgeColor = (shape: DrawnRegion) => {
    if (shape.region.renderMode === 'wireframe') {
      return regionEdgeColor(shape.region, shape.fill, mode, colors.isDark);
    }
    let color = edgeColors.get(shape.fill);
    if (color === undefined) {
      color = regionEdgeColor(shape.region, shape.fill, mode, colors.isDark);
      edgeColors.set(shape.fill, color);
    }
    return color;
  };
  ctx.save();
  ctx.lineJoin = 'miter';
  ctx.lineCap = 'butt';
  const strokeStyle = new StyleSetter((value) => (ctx.strokeStyle = value as string));
  const lineWidth = new StyleSetter((value) => (ctx.lineWidth = value as number));
  for (const [index, shape] of shapes.entries()) {
    if (index > 0 && index % shapesPerStep === 0) yield;
    const own = marks[index];
    if (!own) {
      ctx.beginPath();
      traceOutline(ctx, shape.outline, true);
      strokeStyle.set(colors.primary);
      lineWidth.set(2 * hairline);
      ctx.stroke();
      continue;
    }
    const path = ownEdgesPath(ctx, shape.outline, own);
    if (!path) continue;
    strokeStyle.set(edgeColor(shape));
    lineWidth.set(hairline);
    if (path === 'current') ctx.stroke();
    else ctx.stroke(path);
  }
  ctx.restore();
}

function drawGoalCrosses(
  ctx: CanvasRenderingContext2D,
  shapes: DrawnRegion[],
  colors: CanvasColors,
  mode: DisplayMode,
) {
  for (const { region, box } of shapes) {
    if (!isDrawnAsWireframe(region, mode) || region.goalMode === 'off') continue;
    const width = boxWidth(box);
    const height = boxHeight(box);
    if (width < 1 || height < 1) continue;
    const half = Math.min(6, Math.max(2, 0.12 * Math.min(width, height)));
    const cx = box.minX + width / 2;
    const cy = box.minY + height / 2;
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

type LabelOptions = Pick<RegionDrawOptions, 'displayMode' | 'leakageModels'>;

const labelText = (region: DieRegion, options: LabelOptions, metrics: RegionMetrics | undefined) =>
  regionLabelText(region, options.displayMode, metrics, options.leakageModels);

function setLabelFont(ctx: CanvasRenderingContext2D) {
  ctx.font = regionLabelFont;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
}

function withLabelFont<T>(ctx: CanvasRenderingContext2D, work: () => T): T {
  ctx.save();
  setLabelFont(ctx);
  try {
    return work();
  } finally {
    ctx.restore();
  }
}

/** Where the region's label text paints, measured with the label font, or none when it has none. */
export function labelTextArea(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  region: DieRegion,
  options: LabelOptions & Pick<RegionDrawOptions, 'regionMetrics'>,
): Box | null {
  const anchor = labelPlace(viewport, region);
  if (!anchor) return null;
  const metrics = options.regionMetrics.find((item) => item.regionId === region.id);
  const ink = withLabelFont(ctx, () => ctx.measureText(labelText(region, options, metrics)));
  return {
    minX: anchor.x - Math.max(ink.actualBoundingBoxLeft, ink.width / 2),
    maxX: anchor.x + Math.max(ink.actualBoundingBoxRight, ink.width / 2),
    minY: anchor.y - Math.max(ink.actualBoundingBoxAscent, labelHalfHeightPx),
    maxY: anchor.y + Math.max(ink.actualBoundingBoxDescent, labelHalfHeightPx),
  };
}

// How far each label text's ink reaches from its centre, in CSS pixels, with a pixel for smoothing;
// measured again once the fonts have loaded, as the label font is a web font.
const labelReaches = new Map<string, number>();
const keptLabelReaches = 50_000;
if (typeof document !== 'undefined') {
  document.fonts?.addEventListener?.('loadingdone', () => labelReaches.clear());
}

function labelReach(ctx: CanvasRenderingContext2D, text: string): number {
  let reach = labelReaches.get(text);
  if (reach === undefined) {
    const ink = ctx.measureText(text);
    reach =
      Math.max(ink.actualBoundingBoxLeft || 0, ink.actualBoundingBoxRight || 0, ink.width / 2) + 1;
    if (labelReaches.size >= keptLabelReaches) labelReaches.clear();
    labelReaches.set(text, reach);
  }
  return reach;
}

/** How many labels one step of drawing paints: a large die's labels take several frames' time. */
const labelsPerStep = 256;

function* labelSteps(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  labelled: readonly LabelledRegion[],
  colors: CanvasColors,
  options: RegionDrawOptions,
  metricsById: ReadonlyMap<string, RegionMetrics>,
): DrawSteps {
  // A label far enough from the painted area paints nothing there.
  const { area } = options;
  const top = Math.max(0, area?.minY ?? 0) - 2 * labelHalfHeightPx;
  const bottom = Math.min(viewport.canvasHeight, area?.maxY ?? Infinity) + 2 * labelHalfHeightPx;
  ctx.save();
  setLabelFont(ctx);
  ctx.fillStyle = colors.foreground;
  let drawn = 0;
  for (const { region, anchor } of labelled) {
    if (anchor.y < -labelHalfHeightPx || anchor.y > viewport.canvasHeight + labelHalfHeightPx) {
      continue;
    }
    if (anchor.y < top || anchor.y > bottom) continue;
    const text = labelText(region, options, metricsById.get(region.id));
    if (anchor.x < 0 || anchor.x > viewport.canvasWidth) {
      const halfWidth = ctx.measureText(text).width / 2;
      if (anchor.x + halfWidth < 0 || anchor.x - halfWidth > viewport.canvasWidth) continue;
    }
    // A part of the canvas, as a pan's strip or a click's two regions, is crossed by a row of
    // labels as wide as the canvas: only those that reach into it are drawn.
    if (area && (anchor.x < area.minX || anchor.x > area.maxX)) {
      const reach = labelReach(ctx, text);
      if (anchor.x + reach < area.minX || anchor.x - reach > area.maxX) continue;
    }
    if (drawn > 0 && drawn % labelsPerStep === 0) yield;
    ctx.fillText(text, anchor.x, anchor.y);
    drawn++;
  }
  ctx.restore();
}

/** Each region's first metrics, looked up by its id; made once per metrics list. */
const metricsByRegionId = derived(
  (list: readonly RegionMetrics[]): ReadonlyMap<string, RegionMetrics> => {
    const byId = new Map<string, RegionMetrics>();
    for (const metrics of list)
      if (!byId.has(metrics.regionId)) byId.set(metrics.regionId, metrics);
    return byId;
  },
);

/**
 * Regions in draw order: fills, outlines, goal crosses, then labels; drawn step by step, a few shapes
 * a step, so that a slow picture can be drawn over several frames.
 */
export function* regionSteps(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  regions: readonly DieRegion[],
  colors: CanvasColors,
  options: RegionDrawOptions,
): DrawSteps {
  const { displayMode, selectedRegionIds } = options;
  const metricsById = metricsByRegionId(options.regionMetrics);
  const fillContext: FillContext = {
    displayMode,
    isDark: colors.isDark,
    discretePalette: options.discretePalette,
    sequentialPalette: options.sequentialPalette,
    metricsById,
    modelIndexById: firstIndexById(options.leakageModels),
    valueRange: valueRange(displayMode, options.regionMetrics),
  };

  // A region wholly outside the canvas draws nothing there; skipping it also leaves its edges to a
  // later neighbour, but those edges lie outside the canvas as well.
  // In the default mode the fill depends on the region's colour text alone.
  const defaultFills = new Map<string, string>();
  let listIndex: Map<DieRegion, number> | null = null;
  const fillOf = (region: DieRegion) => {
    if (displayMode !== 'default') {
      listIndex ??= new Map(regions.map((item, index) => [item, index]));
      return regionFillColor(region, listIndex.get(region) ?? 0, fillContext);
    }
    let fill = defaultFills.get(region.color);
    if (fill === undefined) {
      fill = regionFillColor(region, 0, fillContext);
      defaultFills.set(region.color, fill);
    }
    return fill;
  };
  const plan = regionLayerPlan(regions, selectedRegionIds, viewport, options.placement ?? null);
  const { placed, shown, dx, dy } = plan;
  // The painted area where it lies among the placed outlines, before the move.
  const area = options.area
    ? {
        minX: options.area.minX - dx,
        minY: options.area.minY - dy,
        maxX: options.area.maxX - dx,
        maxY: options.area.maxY - dy,
      }
    : null;
  // The regions drawn: those that meet the canvas and the painted area. Placing every outline afresh,
  // as at a new zoom, takes several frames' time, so it is done in steps too.
  const shapes: DrawnRegion[] = [];
  let placing = 0;
  for (const { region, rough } of plan.candidates) {
    if (area && !boxesMeet(rough, area, outlineReachPx + 1)) continue;
    if (++placing % shapesPerStep === 0) yield;
    const outline = screenOutline(placed, region.polygon.vertices);
    const { box } = outline;
    if (!boxesMeet(box, shown, outlineMarginPx)) continue;
    if (area && !boxesMeet(box, area, outlineReachPx)) continue;
    shapes.push({
      region,
      selected: selectedRegionIds.has(region.id),
      outline,
      box,
      fill: fillOf(region),
    });
  }
  const marks = plan.edgeMarks(shapes);

  ctx.save();
  if (dx !== 0 || dy !== 0) ctx.translate(dx, dy);
  yield* fillSteps(ctx, shown, shapes, colors, displayMode);
  yield* outlineSteps(ctx, shapes, marks, colors, displayMode);
  drawGoalCrosses(ctx, shapes, colors, displayMode);
  ctx.restore();
  // Labels sit on unrounded points, placed for the viewport itself.
  if (options.showLabels) {
    yield* labelSteps(ctx, viewport, plan.labelled(), colors, options, metricsById);
  }
}

/** Regions in draw order, at once. */
export function drawRegions(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  regions: readonly DieRegion[],
  colors: CanvasColors,
  options: RegionDrawOptions,
) {
  drawAll(regionSteps(ctx, viewport, regions, colors, options));
}
