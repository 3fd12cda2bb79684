import { useEditorStore } from '../../../stores/editor-store';
import type { CanvasTool } from './canvas-tool';
import { openCanvasMenu } from './open-canvas-menu';
import { grabVertex } from './vertex-drag';

/** Drags the vertices of the first selected region; a press elsewhere changes nothing. */
export const vertexTool: CanvasTool = {
  onPointerDown(input, scene, start) {
    const [firstId] = useEditorStore.getState().selectedRegionIds;
    const region = scene.regions.find((r) => r.id === firstId);
    if (region && !region.locked) grabVertex(input, scene, region, start);
  },

  onContextMenu: openCanvasMenu,
};
