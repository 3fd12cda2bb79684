import { boxOfVertices, grownBox, type Box } from '../../lib/box';
import type { DieRegion, Point2D } from '../../model/project';
import { translatePolygon } from '../../operations/polygon/polygon-shape';

export type AlignMode = 'left' | 'centerH' | 'right' | 'top' | 'centerV' | 'bottom';
export type DistributeAxis = 'horizontal' | 'vertical';

/** New vertex lists by region id. */
export type AlignedVertices = Map<string, Point2D[]>;

/** Displacements below this, in metres, leave a region's vertices as they are. */
const negligibleM = 1e-15;

interface Boxed {
  region: DieRegion;
  box: Box;
}

function unlockedBoxes(regions: readonly DieRegion[]): Boxed[] {
  return regions
    .filter((region) => !region.locked)
    .map((region) => ({ region, box: boxOfVertices(region.polygon.vertices) }));
}

const centreX = (box: Box) => (box.minX + box.maxX) / 2;
const centreY = (box: Box) => (box.minY + box.maxY) / 2;

function unionBox(items: readonly Boxed[]): Box | null {
  let union: Box | null = null;
  for (const { box } of items) union = grownBox(union, box);
  return union;
}

/** "top" lines up the smallest y values and "bottom" the largest, y growing upward. */
function displacement(mode: AlignMode, group: Box, box: Box): [number, number] {
  switch (mode) {
    case 'left':
      return [group.minX - box.minX, 0];
    case 'centerH':
      return [centreX(group) - centreX(box), 0];
    case 'right':
      return [group.maxX - box.maxX, 0];
    case 'top':
      return [0, group.minY - box.minY];
    case 'centerV':
      return [0, centreY(group) - centreY(box)];
    case 'bottom':
      return [0, group.maxY - box.maxY];
  }
}

function moved(vertices: readonly Point2D[], dx: number, dy: number): Point2D[] {
  return Math.abs(dx) < negligibleM && Math.abs(dy) < negligibleM
    ? [...vertices]
    : translatePolygon(vertices, dx, dy);
}

/** Aligns the unlocked regions' bounding boxes on the box around them all; empty below two regions. */
export function alignRegions(regions: readonly DieRegion[], mode: AlignMode): AlignedVertices {
  const items = unlockedBoxes(regions);
  const result: AlignedVertices = new Map();
  const group = unionBox(items);
  if (items.length < 2 || !group) return result;
  for (const { region, box } of items) {
    const [dx, dy] = displacement(mode, group, box);
    result.set(region.id, moved(region.polygon.vertices, dx, dy));
  }
  return result;
}

/**
 * Spaces the unlocked regions' box centres evenly along the axis between the first and the last centre
 * (equal centres keep their project order); the gaps between boxes are not equalised. Empty below three.
 */
export function distributeRegions(
  regions: readonly DieRegion[],
  axis: DistributeAxis,
): AlignedVertices {
  const centre = axis === 'horizontal' ? centreX : centreY;
  const items = unlockedBoxes(regions).sort((a, b) => centre(a.box) - centre(b.box));
  const result: AlignedVertices = new Map();
  const first = items[0];
  const last = items.at(-1);
  if (items.length < 3 || !first || !last) return result;
  const from = centre(first.box);
  const span = centre(last.box) - from;
  items.slice(1, -1).forEach(({ region, box }, k) => {
    const shift = from + (span * (k + 1)) / (items.length - 1) - centre(box);
    const [dx, dy] = axis === 'horizontal' ? [shift, 0] : [0, shift];
    result.set(region.id, moved(region.polygon.vertices, dx, dy));
  });
  return result;
}
