import { boxOfVertices } from '../../lib/box';
import { derived } from '../../lib/derived-cache';
import { isRegionEditable } from '../../lib/region-helpers';
import type { DieRegion, Point2D } from '../../model/project';
import type { Marquee } from '../../stores/editor-store';
import { vertexHandleRadius } from '../render/drawing-metrics';
import { distancePointToSegment, isPointInPolygon } from '../viewport/point-queries';
import { cachedDrawOrder } from '../viewport/region-order';
import {
  pixelsPerMetre,
  screenToWorld,
  worldToScreen,
  type ScreenPoint,
  type Viewport,
  type WorldPoint,
} from '../viewport/viewport';

export interface RegionVertexHit {
  region: DieRegion;
  index: number;
}

// A hit test on a large die asks every region in turn: sorting them for each press and looking at
// every point of each polygon cost more than a frame. The pick order is the draw order backwards,
// which is kept per region list, and a point off a polygon's box is off the polygon.
const boundsOf = derived(boxOfVertices);

function isPointInRegion(point: WorldPoint, region: DieRegion): boolean {
  const { vertices } = region.polygon;
  const bounds = boundsOf(vertices);
  if (
    point.x < bounds.minX ||
    point.x > bounds.maxX ||
    point.y < bounds.minY ||
    point.y > bounds.maxY
  ) {
    return false;
  }
  return isPointInPolygon(point.x, point.y, vertices);
}

/** The first region in pick order, the highest priority first, that passes `test`. */
function firstInPickOrder(
  regions: readonly DieRegion[],
  test: (region: DieRegion) => boolean,
): DieRegion | null {
  const order = cachedDrawOrder(regions);
  for (let index = order.length - 1; index >= 0; index--) {
    const region = order[index] as DieRegion;
    if (test(region)) return region;
  }
  return null;
}

/** The region a press picks: the highest priority among the visible, unlocked ones under the point. */
export function regionAt(regions: readonly DieRegion[], point: WorldPoint): DieRegion | null {
  return firstInPickOrder(
    regions,
    (region) => isRegionEditable(region) && isPointInRegion(point, region),
  );
}

/** Like `regionAt`, but locked regions count: the context menu offers them too. */
export function visibleRegionAt(
  regions: readonly DieRegion[],
  point: WorldPoint,
): DieRegion | null {
  return firstInPickOrder(regions, (region) => region.visible && isPointInRegion(point, region));
}

/** The first vertex, in index order, whose handle lies under the pointer; not the nearest one. */
export function hitVertex(
  viewport: Viewport,
  screen: ScreenPoint,
  vertices: readonly Point2D[],
  radiusScale = 1,
): number | null {
  const radius = vertexHandleRadius(viewport.camera.zoom) * radiusScale;
  const index = vertices.findIndex((vertex) => {
    const at = worldToScreen(viewport, vertex.xM, vertex.yM);
    return Math.hypot(at.x - screen.x, at.y - screen.y) <= radius;
  });
  return index < 0 ? null : index;
}

/** The nearest edge closer than the threshold (CSS pixels); the first one on ties. */
export function hitEdge(
  viewport: Viewport,
  screen: ScreenPoint,
  vertices: readonly Point2D[],
  thresholdPx: number,
): number | null {
  const world = screenToWorld(viewport, screen.x, screen.y);
  const point = { xM: world.x, yM: world.y };
  let best: number | null = null;
  let bestDistance = thresholdPx / pixelsPerMetre(viewport);
  vertices.forEach((start, k) => {
    const end = vertices[(k + 1) % vertices.length] as Point2D;
    const distance = distancePointToSegment(point, start, end);
    if (distance < bestDistance) {
      best = k;
      bestDistance = distance;
    }
  });
  return best;
}

/** The preferred region first when it can be edited, then every editable region in pick order. */
function candidateRegions(regions: readonly DieRegion[], preferred: DieRegion | null): DieRegion[] {
  const editable = [...cachedDrawOrder(regions)].reverse().filter(isRegionEditable);
  return preferred && isRegionEditable(preferred) ? [preferred, ...editable] : editable;
}

export function hitVertexInRegions(
  viewport: Viewport,
  screen: ScreenPoint,
  regions: readonly DieRegion[],
  preferred: DieRegion | null,
  radiusScale = 1,
): RegionVertexHit | null {
  for (const region of candidateRegions(regions, preferred)) {
    const index = hitVertex(viewport, screen, region.polygon.vertices, radiusScale);
    if (index !== null) return { region, index };
  }
  return null;
}

export function hitEdgeInRegions(
  viewport: Viewport,
  screen: ScreenPoint,
  regions: readonly DieRegion[],
  preferred: DieRegion | null,
  thresholdPx: number,
): RegionVertexHit | null {
  for (const region of candidateRegions(regions, preferred)) {
    const index = hitEdge(viewport, screen, region.polygon.vertices, thresholdPx);
    if (index !== null) return { region, index };
  }
  return null;
}

/** The resize cursor across an edge: horizontal and vertical edges within 1 % of their length. */
export function edgeCursor(a: Point2D, b: Point2D): string {
  const dx = b.xM - a.xM;
  const dy = b.yM - a.yM;
  if (Math.abs(dy) <= 0.01 * Math.abs(dx)) return 'ns-resize';
  if (Math.abs(dx) <= 0.01 * Math.abs(dy)) return 'ew-resize';
  return dy / dx > 0 ? 'nwse-resize' : 'nesw-resize';
}

/** The one selected region, when exactly one is selected and it exists. */
export function singleSelectedRegion(
  regions: readonly DieRegion[],
  selectedIds: ReadonlySet<string>,
): DieRegion | null {
  if (selectedIds.size !== 1) return null;
  const [id] = selectedIds;
  return regions.find((region) => region.id === id) ?? null;
}

/** A box dragged rightward selects what it encloses; leftward, what it touches. */
export function marqueeMode(startX: number, currentX: number): Marquee['mode'] {
  return currentX >= startX ? 'window' : 'crossing';
}

export function marqueeBox(anchor: ScreenPoint, current: ScreenPoint): Marquee {
  return {
    x: Math.min(anchor.x, current.x),
    y: Math.min(anchor.y, current.y),
    width: Math.abs(current.x - anchor.x),
    height: Math.abs(current.y - anchor.y),
    mode: marqueeMode(anchor.x, current.x),
  };
}

/**
 * Whether the selection box catches the region. "crossing" compares bounding boxes only (touching
 * counts); "window" wants every vertex inside the box, edges included.
 */
export function regionHitByMarquee(viewport: Viewport, region: DieRegion, box: Marquee): boolean {
  const vertices = region.polygon.vertices;
  if (!isRegionEditable(region) || !(box.width > 0 || box.height > 0) || vertices.length < 3) {
    return false;
  }
  const a = screenToWorld(viewport, box.x, box.y);
  const b = screenToWorld(viewport, box.x + box.width, box.y + box.height);
  const xMin = Math.min(a.x, b.x);
  const xMax = Math.max(a.x, b.x);
  const yMin = Math.min(a.y, b.y);
  const yMax = Math.max(a.y, b.y);
  if (box.mode === 'window') {
    return vertices.every(({ xM, yM }) => xM >= xMin && xM <= xMax && yM >= yMin && yM <= yMax);
  }
  const bounds = boxOfVertices(vertices);
  return bounds.minX <= xMax && bounds.maxX >= xMin && bounds.minY <= yMax && bounds.maxY >= yMin;
}
