import { useEditorStore } from '../../../stores/editor-store';
import { panCamera, type ScreenPoint } from '../../viewport/viewport';
import type { CanvasTool, ToolDrag } from './canvas-tool';

const editor = () => useEditorStore.getState();

/** A pan from the press: the world follows the pointer. Escape does not stop it. */
export function startPan(press: ScreenPoint): ToolDrag {
  let anchor = { x: press.x, y: press.y };
  editor().setIsPanning(true);
  return {
    onPointerMove(input, scene) {
      editor().setCamera(panCamera(scene.viewport, input.x - anchor.x, input.y - anchor.y));
      anchor = { x: input.x, y: input.y };
    },
    onPointerUp() {
      editor().setIsPanning(false);
    },
  };
}

/** The pan tool: the left button pans as the middle button does in every tool. */
export const panTool: CanvasTool = {
  onPointerDown(input, _scene, start) {
    start(startPan(input));
  },
};
