import { parseDecimal } from '../../lib/number-input';
import { mToMm } from '../../lib/units';
import type { GridDefinition } from '../../model/project';
import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { computeGrid } from './compute-grid';

/**
 * Computes the grid for `count` cells on the die's longer edge through the back end and commits it; the
 * regions stay as they are. A grid with other cell counts clears the cell selection, whose indices belong
 * to the old lattice. False when the back end refused (it has shown why) or no project is open.
 */
export async function regenerateGrid(
  label: 'grid-settings' | 'grid-regenerate',
  count: number,
): Promise<boolean> {
  const project = useProjectStore.getState().project;
  if (!project) return false;
  const { die } = project;
  let grid: GridDefinition;
  try {
    grid = await computeGrid(mToMm(die.lengthXM), mToMm(die.widthYM), count);
  } catch {
    return false;
  }
  const { project: current, commit } = useProjectStore.getState();
  if (!current) return false;
  const latticeChanged = grid.nx !== current.grid.nx || grid.ny !== current.grid.ny;
  commit(label, (draft) => ({ ...draft, grid }));
  if (latticeChanged) useEditorStore.getState().setSelectedCells(new Set());
  return true;
}

/**
 * The cell count typed into the Grid Settings dialog: a decimal number of at least 1, rounded to the
 * nearest whole number with halves upward; null for anything else.
 */
export function readGridCount(text: string): number | null {
  const value = parseDecimal(text);
  if (value === null || !Number.isFinite(value) || value < 1) return null;
  return Math.round(value);
}
