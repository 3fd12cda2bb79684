import { toast } from 'sonner';
import { useEditorStore } from '../../../stores/editor-store';
import { createRegionFromPolygon } from '../../../operations/regions/create-region-from-polygon';
import { rectangleFromCorners, sizeFromCorners } from '../../../operations/polygon/polygon-shape';
import { smallestRectangleM } from '../pick-distances';
import type { CanvasTool } from './canvas-tool';
import { snappedPointAt } from './scene-points';

export const rectangleTooSmallMessage = 'Rectangle is too small';

const editor = () => useEditorStore.getState();

/** Draws a rectangle by two clicks on its opposite corners. */
export const rectangleTool: CanvasTool = {
  async onPointerDown(input, scene) {
    const store = editor();
    const point = snappedPointAt(scene, input);
    const corner = store.draftRectCorner;
    if (!corner) {
      store.setDraftRectCorner(point);
      store.setDraftRectPreview(point);
      return;
    }
    store.clearDraftRect();
    const size = sizeFromCorners(corner, point);
    if (size.widthM < smallestRectangleM || size.heightM < smallestRectangleM) {
      toast.error(rectangleTooSmallMessage);
      return;
    }
    await createRegionFromPolygon(rectangleFromCorners(corner, point));
  },

  onPointerMove(input, scene) {
    if (editor().draftRectCorner) editor().setDraftRectPreview(snappedPointAt(scene, input));
  },

  onExit() {
    if (editor().draftRectPreview) editor().setDraftRectPreview(null);
  },
};
