import { useEditorStore } from '../../../stores/editor-store';
import { isPointInPolygon } from '../../viewport/point-queries';
import { hitEdge, regionAt, singleSelectedRegion } from '../hit-tests';
import type { ImagePointer } from '../image-pointer';
import type { InteractionScene, PointerInput } from '../interaction-scene';
import { edgePickThreshold } from '../pick-distances';
import type { CanvasTool, StartDrag } from './canvas-tool';
import { edgeDrag } from './edge-drag';
import { pressImage } from './image-drag';
import { openCanvasMenu } from './open-canvas-menu';
import { regionMove } from './region-move';
import { startSelectionBox } from './selection-box';
import { toPoint, worldAt } from './scene-points';
import { grabVertex } from './vertex-drag';

const editor = () => useEditorStore.getState();

/** A press on the one selected, unlocked region: its vertex, an edge or its inside. */
function pressSelectedRegion(input: PointerInput, scene: InteractionScene, start: StartDrag) {
  const store = editor();
  const region = singleSelectedRegion(scene.regions, store.selectedRegionIds);
  if (!region || region.locked) return false;
  if (grabVertex(input, scene, region, start)) return true;
  const vertices = region.polygon.vertices;
  const at = toPoint(worldAt(scene, input));
  const threshold = edgePickThreshold(scene.viewport.camera.zoom);
  const edgeIndex = hitEdge(scene.viewport, input, vertices, threshold);
  if (edgeIndex !== null) {
    store.setSelectedVertexIndex(null);
    start(edgeDrag(region, edgeIndex, at));
    return true;
  }
  if (isPointInPolygon(at.xM, at.yM, vertices)) {
    store.setSelectedVertexIndex(null);
    start(regionMove(region, at, scene));
    return true;
  }
  return false;
}

/**
 * The select tool. A press tries, in this order: the selected region's vertex, edge or inside; the
 * image above the regions; a region to select; the image below them; else a selection box.
 */
export function createSelectTool(imagePointer: ImagePointer | null): CanvasTool {
  return {
    onPointerDown(input, scene, start) {
      if (pressSelectedRegion(input, scene, start)) return;
      if (pressImage(imagePointer, input, scene, true, start)) return;
      const store = editor();
      const region = regionAt(scene.regions, worldAt(scene, input));
      if (region) {
        const toggles = input.ctrlKey || input.metaKey;
        const next = new Set(toggles ? store.selectedRegionIds : []);
        if (toggles && next.has(region.id)) next.delete(region.id);
        else next.add(region.id);
        store.setSelectedRegionIds(next);
        store.setReferenceImageSelected(false);
        return;
      }
      if (pressImage(imagePointer, input, scene, false, start)) return;
      startSelectionBox(input, start);
    },

    onDoubleClick(input, scene) {
      const region = regionAt(scene.regions, worldAt(scene, input));
      if (!region) return;
      editor().setSelectedRegionIds(new Set([region.id]));
      editor().setTool('vertex');
    },

    onContextMenu: openCanvasMenu,
  };
}
