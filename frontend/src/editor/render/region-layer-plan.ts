import { boxHeight, boxesMeet, boxWidth, grownBox, type Box } from '../../lib/box';
import type { DieRegion } from '../../model/project';
import { cachedDrawOrder, replacementsInOrder } from '../viewport/region-order';
import type { ScreenPoint, Viewport } from '../viewport/viewport';
import type { OutlinePlacement } from './outline-placement';
import { ownEdgeMarks } from './own-edges';
import {
  edgeNumberLimit,
  labelAnchor,
  outlineEdgeNumbers,
  renewEdgeNumbersWhenFull,
  screenOutline,
  unroundedScreenBox,
} from './region-shape-cache';

// A whole repaint, and the parts of the canvas repainted after it, as a pan's strips or a drag's areas,
// draw from the same document, selection and placement: what they share is worked out once.

/** Outlines reach past a region's box by at most a line width. */
export const outlineMarginPx = 2;
/** The smallest box, in square CSS pixels, whose region shows its label. */
const minLabelAreaPx = 400;

export interface RoughRegion {
  region: DieRegion;
  /** Its unrounded screen box. */
  rough: Box;
}

/** A region drawn on the canvas, with the box of its placed outline. */
export interface PlacedRegion {
  region: DieRegion;
  box: Box;
}

export interface LabelledRegion {
  region: DieRegion;
  /** Where its label is centred, placed for the viewport itself. */
  anchor: ScreenPoint;
}

/** Where the region's label is centred, or none when its box is too small for one. */
export function labelPlace(viewport: Viewport, region: DieRegion): ScreenPoint | null {
  const vertices = region.polygon?.vertices;
  if (!vertices || vertices.length === 0) return null;
  const box = unroundedScreenBox(viewport, vertices);
  if (boxWidth(box) * boxHeight(box) < minLabelAreaPx) return null;
  return labelAnchor(viewport, vertices);
}

/**
 * Which edges each shape strokes itself. Edges are handed over in draw order among the regions that
 * meet the canvas, as in a whole repaint, not only among the shapes drawn, so that a repaint of part of
 * the canvas strokes each edge in the same pieces. A region that shares an edge with a shape meets its
 * box: only the candidates near the shapes are looked at, or every one when `near` is none.
 */
function edgeMarks(
  placed: Viewport,
  shown: Box,
  candidates: readonly RoughRegion[],
  shapes: readonly PlacedRegion[],
  selectedRegionIds: ReadonlySet<string>,
  near: Box | null,
): (Uint8Array | null)[] {
  if (shapes.length === 0) return [];
  const shapeOfRegion = new Map(shapes.map((shape, k) => [shape.region, k]));
  const owners: (DieRegion | null)[] = [];
  const ownerOfShape: number[] = [];
  for (const { region, rough } of candidates) {
    const shape = shapeOfRegion.get(region);
    if (shape !== undefined) {
      ownerOfShape[shape] = owners.length;
    } else {
      if (near && !boxesMeet(rough, near, 1)) continue;
      // Whether it meets the canvas as a whole repaint tells, from its placed points unless its
      // unrounded box meets by more than the rounding.
      const surelyShown = boxesMeet(rough, shown, outlineMarginPx - 1);
      if (
        !surelyShown &&
        !boxesMeet(screenOutline(placed, region.polygon.vertices).box, shown, outlineMarginPx)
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
  // Counted over the whole canvas: a repaint of a part of it, as a drag's area, numbers the
  // edges of a few regions only and would otherwise start the numbering again every time.
  renewEdgeNumbersWhenFull(
    candidates.reduce((sum, { region }) => sum + region.polygon.vertices.length, 0),
  );
  return ownerOfShape.map((owner) => marks[owner] ?? null);
}

/**
 * The items with those of the replaced regions made anew, in the same places; none when a replaced
 * region with an item makes none, or one without an item makes one.
 */
function keptReplaced<T extends { region: DieRegion }>(
  items: readonly T[],
  replaced: ReadonlyMap<DieRegion, DieRegion>,
  remake: (region: DieRegion) => T | null,
): T[] | null {
  const remade = new Set<DieRegion>();
  const kept: T[] = [];
  for (const item of items) {
    const region = replaced.get(item.region);
    if (!region) {
      kept.push(item);
      continue;
    }
    const made = remake(region);
    if (!made) return null;
    kept.push(made);
    remade.add(item.region);
  }
  for (const [old, region] of replaced) if (!remade.has(old) && remake(region)) return null;
  return kept;
}

function boxAround(shapes: readonly PlacedRegion[]): Box | null {
  let near: Box | null = null;
  for (const { box } of shapes) near = grownBox(near, box);
  return near;
}

const sameCamera = (a: Viewport['camera'], b: Viewport['camera']) =>
  a.x === b.x && a.y === b.y && a.zoom === b.zoom;

const sameViewport = (a: Viewport, b: Viewport) =>
  sameCamera(a.camera, b.camera) &&
  a.basePixelsPerMeter === b.basePixelsPerMeter &&
  a.canvasWidth === b.canvasWidth &&
  a.canvasHeight === b.canvasHeight;

/**
 * What every repaint of the region layer for one document, selection, viewport and placement shares:
 * the regions drawn, those that meet the canvas, the edges each strokes and the labels shown.
 */
export class RegionLayerPlan {
  /** The viewport the outlines are placed for, before they are moved onto the canvas. */
  readonly placed: Viewport;
  /** The canvas where it lies among the placed outlines. */
  readonly shown: Box;
  /** How far the placed outlines are moved onto the canvas, in CSS pixels. */
  readonly dx: number;
  readonly dy: number;
  /** The regions in draw order that are drawn: the visible ones, and hidden ones while selected. */
  readonly drawn: readonly DieRegion[];
  /** The drawn regions whose unrounded boxes roughly meet the canvas, in draw order. */
  readonly candidates: readonly RoughRegion[];
  private marksByRegion: Map<DieRegion, Uint8Array | null> | null = null;
  private labels: LabelledRegion[] | null;
  private shapesAskedFor = 0;

  constructor(
    private readonly regions: readonly DieRegion[],
    private readonly selectedRegionIds: ReadonlySet<string>,
    private readonly viewport: Viewport,
    placement: OutlinePlacement | null,
    /**
     * A plan for the same viewport and placement, and for the same selection, whose regions these
     * may replace, or for the same regions with another selection.
     */
    earlier: RegionLayerPlan | null = null,
  ) {
    const { camera, dx, dy } = placement ?? { camera: viewport.camera, dx: 0, dy: 0 };
    this.placed = { ...viewport, camera };
    [this.dx, this.dy] = [dx, dy];
    this.shown = {
      minX: -dx,
      minY: -dy,
      maxX: viewport.canvasWidth - dx,
      maxY: viewport.canvasHeight - dy,
    };
    const kept = earlier
      ? earlier.regions === regions
        ? this.keptForSelection(earlier)
        : this.keptFrom(earlier)
      : null;
    if (kept) {
      this.drawn = kept.drawn;
      this.candidates = kept.candidates;
      this.labels = kept.labels;
      return;
    }
    this.drawn = cachedDrawOrder(regions).filter((region) => this.isDrawn(region));
    const candidates: RoughRegion[] = [];
    for (const region of this.drawn) {
      const rough = this.roughBox(region);
      if (rough) candidates.push({ region, rough });
    }
    this.candidates = candidates;
    this.labels = null;
  }

  private isDrawn(region: DieRegion): boolean {
    return region.visible || this.selectedRegionIds.has(region.id);
  }

  /**
   * The region's unrounded screen box when it roughly meets the canvas: rounding moves a point by half
   * a pixel at most, so a region whose unrounded box misses by more is left out before its points are
   * placed. None too for a region of fewer than three points, which draws nothing.
   */
  private roughBox(region: DieRegion): Box | null {
    const { vertices } = region.polygon;
    if (vertices.length < 3) return null;
    const rough = unroundedScreenBox(this.placed, vertices);
    return boxesMeet(rough, this.shown, outlineMarginPx + 1) ? rough : null;
  }

  /**
   * The regions drawn, the candidates and the labels of an earlier plan with a few regions replaced,
   * as a drag replaces them, when the replacements keep their places in all three; none otherwise.
   */
  private keptFrom(earlier: RegionLayerPlan): {
    drawn: readonly DieRegion[];
    candidates: readonly RoughRegion[];
    labels: LabelledRegion[] | null;
  } | null {
    const replaced = replacementsInOrder(earlier.regions, this.regions);
    if (!replaced) return null;
    for (const [old, now] of replaced) if (this.isDrawn(old) !== this.isDrawn(now)) return null;
    // A replacement that comes onto the canvas, or goes off it, changes the candidates' order; one
    // that gains or loses its label, the labels'.
    const candidates = keptReplaced(earlier.candidates, replaced, (region) => {
      const rough = this.roughBox(region);
      return rough && { region, rough };
    });
    if (!candidates) return null;
    const labels = earlier.labels
      ? keptReplaced(earlier.labels, replaced, (region) => {
          const anchor = labelPlace(this.viewport, region);
          return anchor && { region, anchor };
        })
      : null;
    if (earlier.labels && !labels) return null;
    return {
      drawn: earlier.drawn.map((region) => replaced.get(region) ?? region),
      candidates,
      labels,
    };
  }

  /**
   * The regions drawn, the candidates and the labels of an earlier plan for the same regions with
   * another selection, as a click makes, when no region whose selection changed is hidden: a hidden
   * region is drawn only while selected. None otherwise.
   */
  private keptForSelection(earlier: RegionLayerPlan): {
    drawn: readonly DieRegion[];
    candidates: readonly RoughRegion[];
    labels: LabelledRegion[] | null;
  } | null {
    const [before, after] = [earlier.selectedRegionIds, this.selectedRegionIds];
    for (const region of this.regions) {
      if (!region.visible && before.has(region.id) !== after.has(region.id)) return null;
    }
    return { drawn: earlier.drawn, candidates: earlier.candidates, labels: earlier.labels };
  }

  /** Whether the plan serves a repaint of these regions with these inputs but for the selection. */
  servesOtherSelection(
    regions: readonly DieRegion[],
    viewport: Viewport,
    placement: OutlinePlacement | null,
  ): boolean {
    const { camera, dx, dy } = placement ?? { camera: viewport.camera, dx: 0, dy: 0 };
    return (
      this.regions === regions &&
      sameViewport(this.viewport, viewport) &&
      sameCamera(this.placed.camera, camera) &&
      this.dx === dx &&
      this.dy === dy
    );
  }

  /** Whether the plan serves a repaint with these inputs. */
  serves(
    regions: readonly DieRegion[],
    selectedRegionIds: ReadonlySet<string>,
    viewport: Viewport,
    placement: OutlinePlacement | null,
  ): boolean {
    return (
      this.regions === regions && this.servesOtherRegions(selectedRegionIds, viewport, placement)
    );
  }

  /** Whether the plan serves a repaint with these inputs but for its regions. */
  servesOtherRegions(
    selectedRegionIds: ReadonlySet<string>,
    viewport: Viewport,
    placement: OutlinePlacement | null,
  ): boolean {
    const { camera, dx, dy } = placement ?? { camera: viewport.camera, dx: 0, dy: 0 };
    return (
      this.selectedRegionIds === selectedRegionIds &&
      sameViewport(this.viewport, viewport) &&
      sameCamera(this.placed.camera, camera) &&
      this.dx === dx &&
      this.dy === dy
    );
  }

  /**
   * Which edges each shape strokes itself (none for a selected one, which strokes its whole path).
   * Parts of the canvas, as a drag's area or a pan's strips, work them out for their shapes alone.
   * Once the shapes asked for add up to half the regions on the canvas, as a whole repaint's do,
   * they are worked out for the whole canvas once.
   */
  edgeMarks(shapes: readonly PlacedRegion[]): (Uint8Array | null)[] {
    const { placed, shown, candidates, selectedRegionIds } = this;
    this.shapesAskedFor += shapes.length;
    if (!this.marksByRegion && 2 * this.shapesAskedFor >= candidates.length) {
      const onCanvas: PlacedRegion[] = [];
      for (const { region } of candidates) {
        const { box } = screenOutline(placed, region.polygon.vertices);
        if (boxesMeet(box, shown, outlineMarginPx)) onCanvas.push({ region, box });
      }
      const marks = edgeMarks(placed, shown, candidates, onCanvas, selectedRegionIds, null);
      this.marksByRegion = new Map(onCanvas.map(({ region }, k) => [region, marks[k] ?? null]));
    }
    const byRegion = this.marksByRegion;
    if (byRegion) return shapes.map(({ region }) => byRegion.get(region) ?? null);
    return edgeMarks(placed, shown, candidates, shapes, selectedRegionIds, boxAround(shapes));
  }

  /** The drawn regions that show a label, with where it is centred. */
  labelled(): readonly LabelledRegion[] {
    if (!this.labels) {
      const labels: LabelledRegion[] = [];
      for (const region of this.drawn) {
        const anchor = labelPlace(this.viewport, region);
        if (anchor) labels.push({ region, anchor });
      }
      this.labels = labels;
    }
    return this.labels;
  }
}

// The plans of the last few repaints: a picture being built, and the repaints of parts of the canvas
// in between, as a drag's.
const keptPlans = 2;
const plans: RegionLayerPlan[] = [];

/**
 * The plan for a repaint with these inputs: kept from an earlier repaint when it serves, or made from
 * the last one when only its regions differ, as in a drag.
 */
export function regionLayerPlan(
  regions: readonly DieRegion[],
  selectedRegionIds: ReadonlySet<string>,
  viewport: Viewport,
  placement: OutlinePlacement | null,
): RegionLayerPlan {
  const index = plans.findIndex((plan) =>
    plan.serves(regions, selectedRegionIds, viewport, placement),
  );
  const earlier = () =>
    plans.find((plan) => plan.servesOtherRegions(selectedRegionIds, viewport, placement)) ??
    plans.find((plan) => plan.servesOtherSelection(regions, viewport, placement)) ??
    null;
  const plan =
    index >= 0
      ? (plans.splice(index, 1)[0] as RegionLayerPlan)
      : new RegionLayerPlan(regions, selectedRegionIds, viewport, placement, earlier());
  plans.unshift(plan);
  plans.length = Math.min(plans.length, keptPlans);
  return plan;
}
