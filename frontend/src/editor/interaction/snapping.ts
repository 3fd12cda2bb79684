import type { Die, DieRegion, GridDefinition, Point2D } from '../../model/project';
import { snapToGrid } from '../viewport/grid-lookup';
import {
  pixelsPerMetre,
  screenToWorld,
  type ScreenPoint,
  type Viewport,
} from '../viewport/viewport';
import { snapRadius } from './pick-distances';

export interface Displacement {
  dx: number;
  dy: number;
}

/** The world point under the pointer, on the nearest grid node while snapping is on. */
export function snappedWorldPoint(
  viewport: Viewport,
  screen: ScreenPoint,
  die: Die,
  grid: GridDefinition,
  snapEnabled: boolean,
): Point2D {
  const world = screenToWorld(viewport, screen.x, screen.y);
  return snapEnabled ? snapToGrid(world.x, world.y, die, grid) : { xM: world.x, yM: world.y };
}

/** Shift inverts the orthogonal setting for the step being drawn. */
export function orthoActive(orthoEnabled: boolean, shiftKey: boolean): boolean {
  return orthoEnabled !== shiftKey;
}

/** Keeps the larger of the two steps from the previous point, so the new edge is axis-parallel. */
export function orthoConstrain(previous: Point2D, p: Point2D, on: boolean): Point2D {
  if (!on) return p;
  return Math.abs(p.xM - previous.xM) >= Math.abs(p.yM - previous.yM)
    ? { xM: p.xM, yM: previous.yM }
    : { xM: previous.xM, yM: p.yM };
}

export interface RegionMoveSnap {
  viewport: Viewport;
  die: Die;
  grid: GridDefinition;
  snapEnabled: boolean;
  /** Every other region, hidden and locked ones included. */
  others: readonly DieRegion[];
}

function nearestVertexIndex(vertices: readonly Point2D[], point: Point2D): number {
  let best = 0;
  let bestDistance = Infinity;
  vertices.forEach((vertex, index) => {
    const distance = (vertex.xM - point.xM) ** 2 + (vertex.yM - point.yM) ** 2;
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  });
  return best;
}

/**
 * The displacement of a moved region. With snapping, a moved vertex that comes within the snap radius
 * of another region's vertex lands on it (the closest pair wins); otherwise the vertex nearest to the
 * press lands on a grid node.
 */
export function snapRegionMove(
  verticesAtPress: readonly Point2D[],
  start: Point2D,
  current: Point2D,
  { viewport, die, grid, snapEnabled, others }: RegionMoveSnap,
): Displacement {
  const raw = { dx: current.xM - start.xM, dy: current.yM - start.yM };
  if (!snapEnabled || verticesAtPress.length === 0) return raw;

  const reach = snapRadius(viewport.camera.zoom) / pixelsPerMetre(viewport);
  let bestDistance = reach * reach;
  let correction: Displacement | null = null;
  for (const vertex of verticesAtPress) {
    const moved = { xM: vertex.xM + raw.dx, yM: vertex.yM + raw.dy };
    for (const other of others) {
      for (const target of other.polygon.vertices) {
        const distance = (target.xM - moved.xM) ** 2 + (target.yM - moved.yM) ** 2;
        if (distance <= bestDistance && (correction === null || distance < bestDistance)) {
          bestDistance = distance;
          correction = { dx: target.xM - moved.xM, dy: target.yM - moved.yM };
        }
      }
    }
  }
  if (correction) return { dx: raw.dx + correction.dx, dy: raw.dy + correction.dy };

  const anchor = verticesAtPress[nearestVertexIndex(verticesAtPress, start)] as Point2D;
  const node = snapToGrid(anchor.xM + raw.dx, anchor.yM + raw.dy, die, grid);
  return { dx: node.xM - anchor.xM, dy: node.yM - anchor.yM };
}
