import type { Cell, Die, GridDefinition, Point2D } from '../../model/project';

function nearestNode(value: number, origin: number, cellSize: number): number {
  // A grid without a positive cell size has no lattice along that axis: the value stays.
  if (!(cellSize > 0)) return value;
  return origin + Math.floor((value - origin) / cellSize + 0.5) * cellSize;
}

/** The nearest node of the grid anchored at the die origin (halves go upward); not clamped to the die. */
export function snapToGrid(x: number, y: number, die: Die, grid: GridDefinition): Point2D {
  return {
    xM: nearestNode(x, die.originXM, grid.cellSizeXM),
    yM: nearestNode(y, die.originYM, grid.cellSizeYM),
  };
}

/** The cell under the point, measured from the die origin; the die's far edges belong to no cell. */
export function cellAt(x: number, y: number, die: Die, grid: GridDefinition): Cell | null {
  const dx = x - die.originXM;
  const dy = y - die.originYM;
  if (dx < 0 || dy < 0 || dx > die.lengthXM || dy > die.widthYM) return null;
  const i = Math.floor(dx / grid.cellSizeXM);
  const j = Math.floor(dy / grid.cellSizeYM);
  if (!(i >= 0 && i < grid.nx && j >= 0 && j < grid.ny)) return null;
  return [i, j];
}
