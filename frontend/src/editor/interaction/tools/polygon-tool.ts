import { useEditorStore } from '../../../stores/editor-store';
import { pointsNear } from '../../../stores/editor-tools';
import { createRegionFromPolygon } from '../../../operations/regions/create-region-from-polygon';
import { isValidPolygon } from '../../../operations/polygon/polygon-validity';
import { orthoActive, orthoConstrain } from '../snapping';
import type { InteractionScene, PointerInput } from '../interaction-scene';
import type { CanvasTool } from './canvas-tool';
import { snappedPointAt } from './scene-points';

const editor = () => useEditorStore.getState();

/** The snapped pointer, held to the axes from the last draft point as the constraint and Shift say. */
function nextDraftPoint(input: PointerInput, scene: InteractionScene) {
  const { draftPolygon, orthoEnabled } = editor();
  const point = snappedPointAt(scene, input);
  const last = draftPolygon.at(-1);
  if (!last) return point;
  return orthoConstrain(last, point, orthoActive(orthoEnabled, input.shiftKey));
}

function clearPreview() {
  if (editor().polygonPreviewPoint) editor().setPolygonPreviewPoint(null);
}

/** Draws a polygon click by click; a click on the first point or a double click closes it. */
export const polygonTool: CanvasTool = {
  async onPointerDown(input, scene) {
    const { draftPolygon } = editor();
    const point = nextDraftPoint(input, scene);
    const first = draftPolygon[0];
    if (draftPolygon.length >= 3 && first && pointsNear(point, first)) {
      await createRegionFromPolygon(draftPolygon);
      return;
    }
    const next = [...draftPolygon, point];
    editor().setDraftPolygon(next);
    editor().setDraftValid(next.length < 3 || isValidPolygon(next));
  },

  onPointerMove(input, scene) {
    if (editor().draftPolygon.length === 0) clearPreview();
    else editor().setPolygonPreviewPoint(nextDraftPoint(input, scene));
  },

  async onDoubleClick() {
    const { draftPolygon } = editor();
    if (draftPolygon.length >= 3) await createRegionFromPolygon(draftPolygon);
  },

  onExit: clearPreview,
};
