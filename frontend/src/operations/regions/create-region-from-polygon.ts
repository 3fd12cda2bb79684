import { toast } from 'sonner';
import { invokeCommand } from '../../backend/invoke-command';
import { singleFlight } from '../../lib/single-flight';
import type { Point2D, Polygon2D } from '../../model/project';
import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { isValidPolygon } from '../polygon/polygon-validity';
import { newRegion } from './new-region';

export const invalidPolygonMessage = 'Invalid polygon (self-intersection or too few vertices)';

async function create(vertices: readonly Point2D[]): Promise<void> {
  if (!isValidPolygon(vertices)) {
    toast.error(invalidPolygonMessage);
    return;
  }
  let cleaned: Polygon2D;
  try {
    cleaned = await invokeCommand('vorelith_simplify_polygon', {
      p: { vertices },
    });
  } catch {
    // The command wrapper has shown the failure; the draft stays for correction.
    return;
  }
  const { project, commit } = useProjectStore.getState();
  if (!project) return;
  const editor = useEditorStore.getState();
  const region = newRegion(cleaned, project.regions.length, editor.discretePalette);
  commit('create-polygon-region', (draft) => {
    draft.regions.push(region);
    return draft;
  });
  editor.setDraftPolygon([]);
  editor.setDraftValid(true);
  editor.setPolygonPreviewPoint(null);
  editor.clearDraftRect();
  editor.setSelectedRegionIds(new Set([region.id]));
  toast.success('Region created');
}

/**
 * Cleans the outline through the back end and appends it as a new region, selected alone. A call
 * while another creation is under way joins it: the draft it would read is the one already being
 * created, so a quick second click on the closing point would otherwise add the region twice.
 */
export const createRegionFromPolygon = singleFlight(async (vertices: readonly Point2D[]) => {
  if (useProjectStore.getState().project) await create(vertices);
});
