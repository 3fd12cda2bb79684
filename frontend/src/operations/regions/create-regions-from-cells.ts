import { toast } from 'sonner';
import { invokeCommand } from '../../backend/invoke-command';
import { singleFlight } from '../../lib/single-flight';
import type { Cell, DieRegion, PolygonSet } from '../../model/project';
import { parseCellKey } from '../../stores/editor-tools';
import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { anchorCellKey, connectedCellGroups } from './cell-groups';
import { newRegion } from './new-region';

export const noOutlineMessage = 'Cannot create region from selected cells';
export const holesMessage = 'Selected cells contain holes; cannot create region';

async function create(): Promise<void> {
  const { project } = useProjectStore.getState();
  const editor = useEditorStore.getState();
  if (!project) return;
  const cells = [...editor.selectedCells]
    .map(parseCellKey)
    .filter((cell): cell is Cell => cell !== null);
  if (cells.length === 0) return;
  const { grid, die } = project;
  let outlines: PolygonSet;
  try {
    outlines = await invokeCommand('vorelith_cells_to_polygons', { grid, die, cells });
  } catch {
    // The command wrapper has shown the failure.
    return;
  }
  if (outlines.outer.length === 0) {
    toast.error(noOutlineMessage);
    return;
  }
  if (outlines.holes.length > 0) {
    toast.error(holesMessage);
    return;
  }
  // Each region records the cells of its own outline, so that it can be merged later.
  const { groupOf, groups } = connectedCellGroups(cells);
  const ownCells = outlines.outer.map((outline) => {
    const group = groupOf.get(anchorCellKey(outline, die, grid) ?? '');
    return group === undefined ? undefined : groups[group];
  });
  if (ownCells.some((group) => group === undefined)) {
    toast.error(noOutlineMessage);
    return;
  }

  const current = useProjectStore.getState().project ?? project;
  const n = current.regions.length;
  const count = outlines.outer.length;
  const palette = editor.discretePalette;
  const created: DieRegion[] = outlines.outer.map((polygon, k) => {
    const region = newRegion(polygon, n + k, palette);
    return {
      ...region,
      name: count > 1 ? `${region.name}_${k + 1}` : region.name,
      sourceCells: ownCells[k] ?? [],
    };
  });
  if (count > 1) {
    toast.info(`Selected cells span ${count} disconnected regions; split into multiple regions`);
  }
  useProjectStore.getState().commit('create-region', (draft) => {
    draft.regions.push(...created);
    return draft;
  });
  const after = useEditorStore.getState();
  after.setSelectedRegionIds(new Set(created.map((region) => region.id)));
  after.setSelectedCells(new Set());
  toast.success(count === 1 ? 'Region created' : `Created ${count} region(s)`);
}

/** One region per outline of the selected grid cells, appended, selected, the cells deselected. */
export const createRegionsFromCells = singleFlight(create);
