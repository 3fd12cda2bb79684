import type { Die, GridDefinition, Point2D } from '../../model/project';
import { snapToGrid } from '../viewport/grid-lookup';
import {
  pixelsPerMetre,
  screenToWorld,
  type ScreenPoint,
  type Viewport,
} from '../viewport/viewport';
import { snapRadius } from './pick-distances';
import type { SnapTargets } from './snap-targets';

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
  /** The vertices of every other region, hidden and locked ones included. */
  targets: SnapTargets;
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
  { viewport, die, grid, snapEnabled, targets }: RegionMoveSnap,
): Displacement {
  const raw = { dx: current.xM - start.xM, dy: current.yM - start.yM };
  if (!snapEnabled || verticesAtPress.length === 0) return raw;

  const reach = snapRadius(viewport.camera.zoom) / pixelsPerMetre(viewport);
  const moved = verticesAtPress.map((v) => ({ xM: v.xM + raw.dx, yM: v.yM + raw.dy }));
  const pair = targets.closestPair(moved, reach);
  if (pair) {
    return {
      dx: raw.dx + (pair.to.xM - pair.from.xM),
      dy: raw.dy + (pair.to.yM - pair.from.yM),
    };
  }

  const anchor = verticesAtPress[nearestVertexIndex(verticesAtPress, start)] as Point2D;
  const node = snapToGrid(anchor.xM + raw.dx, anchor.yM + raw.dy, die, grid);
  return { dx: node.xM - anchor.xM, dy: node.yM - anchor.yM };
}
