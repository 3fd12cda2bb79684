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
import { boxMeetsArea, outlineReachPx, type ScreenArea } from './changed-area';
import { regionLabelText } from './region-label';
import type { OutlinePlacement } from './outline-placement';
import { fillOutline, ownEdgesPath } from './outline-paths';
import { ownEdgeMarks } from './own-edges';
import {
  edgeNumberLimit,
  labelAnchor,
  outlineEdgeNumbers,
  renewEdgeNumbersWhenFull,
  screenOutline,
  traceOutline,
  unroundedScreenBox,
  type ScreenOutline,
} from './region-shape-cache';
import type { ScreenBox } from './screen-box';

export interface RegionDrawOptions {
  /** Only this part of the canvas is painted (the caller clips to it); none for all of it. */
  area?: ScreenArea | null;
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
const hatchSpacingPx = 6;
// Outlines reach past a region's box by at most a line width; labels stand out by their font size.
const outlineMarginPx = 2;
const labelHalfHeightPx = 12;
/** The smallest box, in square CSS pixels, whose region shows its label. */
const minLabelAreaPx = 400;

interface DrawnRegion {
  region: DieRegion;
  selected: boolean;
  outline: ScreenOutline;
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

/**
 * Stripes at 45° inside the region, whose outline is `outline` or else the context's current path;
 * stripes that cross no part of the canvas (`shown`, where it lies among the placed outlines) are left
 * out.
 */
function hatch(
  ctx: CanvasRenderingContext2D,
  shown: ScreenArea,
  shape: DrawnRegion,
  colors: CanvasColors,
  outline: Path2D | null,
) {
  const { left, right, top, bottom, height } = shape.box;
  // A stripe starting at t runs through x = t + (y - top); keep those meeting the canvas's rows.
  const shownTop = Math.max(top, shown.top) - top;
  const shownBottom = Math.min(bottom, shown.bottom) - top;
  const start = left - height;
  const firstStep = Math.max(0, Math.ceil((shown.left - 1 - shownBottom - start) / hatchSpacingPx));
  const lastT = shown.right + 1 - shownTop;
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

function drawFills(
  ctx: CanvasRenderingContext2D,
  shown: ScreenArea,
  shapes: DrawnRegion[],
  colors: CanvasColors,
  mode: DisplayMode,
) {
  // A hatch restores the fill colour it found.
  const fillStyle = new StyleSetter((value) => (ctx.fillStyle = value as string));
  for (const shape of shapes) {
    if (isDrawnAsWireframe(shape.region, mode)) continue;
    // A path without area paints nothing, nor does a hatch clipped to it.
    if (shape.box.width === 0 || shape.box.height === 0) continue;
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
function drawOutlines(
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
  shapes.forEach((shape, index) => {
    const own = marks[index];
    if (!own) {
      ctx.beginPath();
      traceOutline(ctx, shape.outline, true);
      strokeStyle.set(colors.primary);
      lineWidth.set(2 * hairline);
      ctx.stroke();
      return;
    }
    const path = ownEdgesPath(ctx, shape.outline, own);
    if (!path) return;
    strokeStyle.set(edgeColor(shape));
    lineWidth.set(hairline);
    if (path === 'current') ctx.stroke();
    else ctx.stroke(path);
  });
  ctx.restore();
}

interface RoughRegion {
  region: DieRegion;
  /** Its unrounded screen box. */
  rough: ScreenArea;
}

/**
 * Which edges each shape strokes itself. Edges are handed over in draw order among the regions that
 * meet the canvas, as in a whole repaint, not only among the shapes drawn, so that a repaint of part of
 * the canvas strokes each edge in the same pieces. A region that shares an edge with a shape meets its
 * box: only the candidates near the shapes are looked at.
 */
function shapeEdgeMarks(
  placed: Viewport,
  shown: ScreenArea,
  candidates: readonly RoughRegion[],
  shapes: readonly DrawnRegion[],
  selectedRegionIds: ReadonlySet<string>,
): (Uint8Array | null)[] {
  let near: ScreenArea | null = null;
  for (const { box } of shapes) {
    near = near
      ? {
          left: Math.min(near.left, box.left),
          top: Math.min(near.top, box.top),
          right: Math.max(near.right, box.right),
          bottom: Math.max(near.bottom, box.bottom),
        }
      : box;
  }
  const shapeOfRegion = new Map(shapes.map((shape, k) => [shape.region, k]));
  const owners: (DieRegion | null)[] = [];
  const ownerOfShape: number[] = [];
  for (const { region, rough } of candidates) {
    const shape = shapeOfRegion.get(region);
    if (shape !== undefined) {
      ownerOfShape[shape] = owners.length;
    } else {
      if (!near || !boxMeetsArea(rough, near, 1)) continue;
      // Whether it meets the canvas as a whole repaint tells, from its placed points unless its
      // unrounded box meets by more than the rounding.
      const surelyShown = boxMeetsArea(rough, shown, outlineMarginPx - 1);
      if (
        !surelyShown &&
        !boxMeetsArea(screenOutline(placed, region.polygon.vertices).box, shown, outlineMarginPx)
      ) {
        continue;
      }
    }
    owners.push(selectedRegionIds.has(region.id) ? null : region);
  }
  const edgeNumbers = owners.map((region) =>
    region ? outlineEdgeNumbers(region.polygon.vertices) : null,
  );
  const marks = ownEdgeMarks(edgeNumbers, edgeNumberLimit());
  // Counted over the whole canvas: a repaint of a part of it, a band or a drag's area, numbers the
  // edges of a few regions only and would otherwise start the numbering again every time.
  renewEdgeNumbersWhenFull(
    candidates.reduce((sum, { region }) => sum + region.polygon.vertices.length, 0),
  );
  return ownerOfShape.map((owner) => marks[owner] ?? null);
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

type LabelOptions = Pick<RegionDrawOptions, 'displayMode' | 'leakageModels'>;

/** Where the region's label is centred, or none when its box is too small for one. */
function labelPlace(viewport: Viewport, region: DieRegion): ScreenPoint | null {
  const vertices = region.polygon?.vertices;
  if (!vertices || vertices.length === 0) return null;
  const box = unroundedScreenBox(viewport, vertices);
  if ((box.right - box.left) * (box.bottom - box.top) < minLabelAreaPx) return null;
  return labelAnchor(viewport, vertices);
}

const labelText = (region: DieRegion, options: LabelOptions, metrics: RegionMetrics | undefined) =>
  regionLabelText(region, options.displayMode, metrics, options.leakageModels);

function withLabelFont<T>(ctx: CanvasRenderingContext2D, work: () => T): T {
  ctx.save();
  ctx.font = regionLabelFont;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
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
): ScreenArea | null {
  const anchor = labelPlace(viewport, region);
  if (!anchor) return null;
  const metrics = options.regionMetrics.find((item) => item.regionId === region.id);
  const ink = withLabelFont(ctx, () => ctx.measureText(labelText(region, options, metrics)));
  return {
    left: anchor.x - Math.max(ink.actualBoundingBoxLeft, ink.width / 2),
    right: anchor.x + Math.max(ink.actualBoundingBoxRight, ink.width / 2),
    top: anchor.y - Math.max(ink.actualBoundingBoxAscent, labelHalfHeightPx),
    bottom: anchor.y + Math.max(ink.actualBoundingBoxDescent, labelHalfHeightPx),
  };
}

function drawLabels(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  regions: DieRegion[],
  colors: CanvasColors,
  options: RegionDrawOptions,
  metricsById: ReadonlyMap<string, RegionMetrics>,
) {
  withLabelFont(ctx, () => {
    ctx.fillStyle = colors.foreground;
    for (const region of regions) {
      const anchor = labelPlace(viewport, region);
      if (!anchor) continue;
      if (anchor.y < -labelHalfHeightPx || anchor.y > viewport.canvasHeight + labelHalfHeightPx) {
        continue;
      }
      const text = labelText(region, options, metricsById.get(region.id));
      if (anchor.x < 0 || anchor.x > viewport.canvasWidth) {
        const halfWidth = ctx.measureText(text).width / 2;
        if (anchor.x + halfWidth < 0 || anchor.x - halfWidth > viewport.canvasWidth) continue;
      }
      ctx.fillText(text, anchor.x, anchor.y);
    }
  });
}

const metricsByList = new WeakMap<readonly RegionMetrics[], ReadonlyMap<string, RegionMetrics>>();

/** Each region's first metrics, looked up by its id; made once per metrics list. */
function metricsByRegionId(list: readonly RegionMetrics[]): ReadonlyMap<string, RegionMetrics> {
  let byId = metricsByList.get(list);
  if (!byId) {
    const map = new Map<string, RegionMetrics>();
    for (const metrics of list) if (!map.has(metrics.regionId)) map.set(metrics.regionId, metrics);
    byId = map;
    metricsByList.set(list, byId);
  }
  return byId;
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

  // A hidden region is still drawn while it is selected.
  const drawn = cachedDrawOrder(regions).filter(
    (region) => region.visible || selectedRegionIds.has(region.id),
  );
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
  const { camera, dx, dy } = options.placement ?? { camera: viewport.camera, dx: 0, dy: 0 };
  const placed = { ...viewport, camera };
  // The canvas and the painted area where they lie among the placed outlines, before the move.
  const moved = (area: ScreenArea) => ({
    left: area.left - dx,
    top: area.top - dy,
    right: area.right - dx,
    bottom: area.bottom - dy,
  });
  const shown = moved({
    left: 0,
    top: 0,
    right: viewport.canvasWidth,
    bottom: viewport.canvasHeight,
  });
  const area = options.area ? moved(options.area) : null;
  // The regions that roughly meet the canvas, and those of them drawn: the ones that meet the canvas
  // and the painted area.
  const candidates: RoughRegion[] = [];
  const shapes: DrawnRegion[] = [];
  for (const region of drawn) {
    const { vertices } = region.polygon;
    if (vertices.length < 3) continue;
    // Rounding moves a point by half a pixel at most: a region whose unrounded box misses by more is
    // left out before its points are placed.
    const rough = unroundedScreenBox(placed, vertices);
    if (!boxMeetsArea(rough, shown, outlineMarginPx + 1)) continue;
    candidates.push({ region, rough });
    if (area && !boxMeetsArea(rough, area, outlineReachPx + 1)) continue;
    const outline = screenOutline(placed, vertices);
    const { box } = outline;
    if (!boxMeetsArea(box, shown, outlineMarginPx)) continue;
    if (area && !boxMeetsArea(box, area, outlineReachPx)) continue;
    shapes.push({
      region,
      selected: selectedRegionIds.has(region.id),
      outline,
      box,
      fill: fillOf(region),
    });
  }
  const marks = shapeEdgeMarks(placed, shown, candidates, shapes, selectedRegionIds);

  ctx.save();
  if (dx !== 0 || dy !== 0) ctx.translate(dx, dy);
  drawFills(ctx, shown, shapes, colors, displayMode);
  drawOutlines(ctx, shapes, marks, colors, displayMode);
  drawGoalCrosses(ctx, shapes, colors, displayMode);
  ctx.restore();
  // Labels sit on unrounded points, placed for the viewport itself.
  if (options.showLabels) drawLabels(ctx, viewport, drawn, colors, options, metricsById);
}
