import { invokeCommand } from '../../backend/invoke-command';
import type { DieRegion, SplitLine } from '../../model/project';
import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';

export type SplitDirection = 'vertical' | 'horizontal';

/** The split command's arguments: an axis line at an absolute die coordinate, power shared by area. */
export function splitRegionArgs(region: DieRegion, direction: SplitDirection, positionM: number) {
  const line: SplitLine = { kind: direction, positionM, gridIndex: null, start: null, end: null };
  return { region, line, mode: 'byArea' as const };
}

/**
 * Splits the region along a vertical (x) or horizontal (y) line through the back end; the pieces replace
 * it at the end of the list and become the selection. False when the back end refused (it has shown why).
 */
export async function splitRegion(
  region: DieRegion,
  direction: SplitDirection,
  positionM: number,
): Promise<boolean> {
  let pieces: DieRegion[];
  try {
    pieces = await invokeCommand(
      'vorelith_split_region',
      splitRegionArgs(region, direction, positionM),
    );
  } catch {
    return false;
  }
  // A second press while the first split was answered finds the region gone: nothing to replace.
  const current = useProjectStore.getState().project;
  if (!current?.regions.some((existing) => existing.id === region.id)) return false;
  useProjectStore.getState().commit('split-region', (draft) => {
    draft.regions = draft.regions.filter((existing) => existing.id !== region.id);
    draft.regions.push(...pieces);
    return draft;
  });
  useEditorStore.getState().setSelectedRegionIds(new Set(pieces.map((piece) => piece.id)));
  return true;
}
