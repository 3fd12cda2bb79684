import type { DieRegion, Point2D } from '../../model/project';
import {
  polygonBounds,
  translatePolygon,
  type Bounds,
} from '../../operations/polygon/polygon-shape';

export type AlignMode = 'left' | 'centerH' | 'right' | 'top' | 'centerV' | 'bottom';
export type DistributeAxis = 'horizontal' | 'vertical';

/** New vertex lists by region id. */
export type AlignedVertices = Map<string, Point2D[]>;

/** Displacements below this, in metres, leave a region's vertices as they are. */
const negligibleM = 1e-15;

interface Boxed {
  region: DieRegion;
  box: Bounds;
}

function unlockedBoxes(regions: readonly DieRegion[]): Boxed[] {
  return regions
    .filter((region) => !region.locked)
    .map((region) => ({ region, box: polygonBounds(region.polygon.vertices) }));
}

const centreX = (box: Bounds) => (box.xMinM + box.xMaxM) / 2;
const centreY = (box: Bounds) => (box.yMinM + box.yMaxM) / 2;

function unionBox(items: readonly Boxed[]): Bounds {
  return polygonBounds(
    items.flatMap(({ box }) => [
      { xM: box.xMinM, yM: box.yMinM },
      { xM: box.xMaxM, yM: box.yMaxM },
    ]),
  );
}

/** "top" lines up the smallest y values and "bottom" the largest, y growing upward. */
function displacement(mode: AlignMode, group: Bounds, box: Bounds): [number, number] {
  switch (mode) {
    case 'left':
      return [group.xMinM - box.xMinM, 0];
    case 'centerH':
      return [centreX(group) - centreX(box), 0];
    case 'right':
      return [group.xMaxM - box.xMaxM, 0];
    case 'top':
      return [0, group.yMinM - box.yMinM];
    case 'centerV':
      return [0, centreY(group) - centreY(box)];
    case 'bottom':
      return [0, group.yMaxM - box.yMaxM];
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
  if (items.length < 2) return result;
  const group = unionBox(items);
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
