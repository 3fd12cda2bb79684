import type { Cell, Die, GridDefinition, Polygon2D } from '../../model/project';
import { cellKey } from '../../stores/editor-tools';

export interface CellGroups {
  /** The group number of each cell, by cell key. */
  groupOf: Map<string, number>;
  /** The cells of each group, in the order they were given. */
  groups: Cell[][];
}

const steps: readonly Cell[] = [
  [1, 0],
  [-1, 0],
  [0, 1],
  [0, -1],
];

/** Splits cells into groups joined by shared sides (cells meeting only at a corner stay apart). */
export function connectedCellGroups(cells: readonly Cell[]): CellGroups {
  const groupOf = new Map<string, number>();
  const known = new Set(cells.map(([i, j]) => cellKey(i, j)));
  let count = 0;
  for (const [i, j] of cells) {
    const start = cellKey(i, j);
    if (groupOf.has(start)) continue;
    const group = count++;
    groupOf.set(start, group);
    const queue: Cell[] = [[i, j]];
    for (let next = queue.pop(); next; next = queue.pop()) {
      for (const [di, dj] of steps) {
        const neighbour: Cell = [next[0] + di, next[1] + dj];
        const key = cellKey(...neighbour);
        if (known.has(key) && !groupOf.has(key)) {
          groupOf.set(key, group);
          queue.push(neighbour);
        }
      }
    }
  }
  const groups: Cell[][] = Array.from({ length: count }, () => []);
  for (const cell of cells) groups[groupOf.get(cellKey(...cell)) as number]?.push(cell);
  return { groupOf, groups };
}

/**
 * The key of the cell whose lower-left corner is the outline's lowest, then leftmost, vertex. For an
 * outer outline traced from cells that corner starts the bottom row of its cells, so the cell is one of
 * the cells the outline bounds. Null for an empty outline.
 */
export function anchorCellKey(outline: Polygon2D, die: Die, grid: GridDefinition): string | null {
  let anchor: Cell | null = null;
  for (const { xM, yM } of outline.vertices) {
    const corner: Cell = [
      Math.round((xM * grid.nx) / die.lengthXM),
      Math.round((yM * grid.ny) / die.widthYM),
    ];
    if (!anchor || corner[1] < anchor[1] || (corner[1] === anchor[1] && corner[0] < anchor[0]))
      anchor = corner;
  }
  return anchor && cellKey(...anchor);
}
