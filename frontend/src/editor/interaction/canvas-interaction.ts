import { mToMm } from '../../lib/units';
import { useEditorStore } from '../../stores/editor-store';
import type { EditorTool } from '../../stores/editor-tools';
import { zoomAt, type ScreenPoint } from '../viewport/viewport';
import { canvasCursor } from './canvas-cursor';
import type { ImagePointer } from './image-pointer';
import type { InteractionScene, PointerInput } from './interaction-scene';
import type { CanvasTool, ToolDrag } from './tools/canvas-tool';
import { startPan, panTool } from './tools/pan-tool';
import { polygonTool } from './tools/polygon-tool';
import { rectangleTool } from './tools/rectangle-tool';
import { worldAt } from './tools/scene-points';
import { createSelectTool } from './tools/select-tool';
import { vertexTool } from './tools/vertex-tool';

const leftButton = 0;
const middleButton = 1;
const wheelZoomFactor = 1.1;

export interface CanvasInteraction {
  mouseDown(input: PointerInput, scene: InteractionScene): Promise<void>;
  /** Follows the pointer and gives the cursor for where it is. */
  mouseMove(input: PointerInput, scene: InteractionScene): string;
  /** A release, or the pointer leaving the canvas. */
  mouseUp(scene: InteractionScene): Promise<void>;
  /** The pointer leaving the canvas: a release, and the position read-out ends. */
  mouseLeave(scene: InteractionScene): Promise<void>;
  doubleClick(input: PointerInput, scene: InteractionScene): Promise<void>;
  wheel(input: ScreenPoint & { deltaY: number }, scene: InteractionScene): void;
  contextMenu(input: PointerInput, scene: InteractionScene): void;
  /**
   * Escape during a drag: the dragged shape or picture goes back to where it was at the press, with
   * nothing committed, and a selection box goes away. False when no drag runs.
   */
  cancelDrag(): boolean;
}

const editor = () => useEditorStore.getState();

/**
 * The pointer handling of the die view: it hands each event to the chosen tool and to the drag a
 * press started, and zooms with the wheel. The middle button pans beside any drag: its moves win,
 * and one release ends both.
 */
export function createCanvasInteraction(
  imagePointer: ImagePointer | null = null,
): CanvasInteraction {
  const tools: Record<EditorTool, CanvasTool> = {
    select: createSelectTool(imagePointer),
    rectangle: rectangleTool,
    polygon: polygonTool,
    vertex: vertexTool,
    pan: panTool,
  };
  let chosen = tools[editor().tool];
  let drag: ToolDrag | null = null;
  let pan: ToolDrag | null = null;
  const start = (next: ToolDrag) => {
    drag = next;
  };

  /** The store's tool, after the one chosen before it has left. */
  function currentTool(): CanvasTool {
    const tool = tools[editor().tool];
    if (tool !== chosen) {
      chosen.onExit?.();
      chosen = tool;
    }
    return tool;
  }

  async function release(scene: InteractionScene) {
    const ended = pan ?? drag;
    pan = null;
    drag = null;
    await ended?.onPointerUp?.(scene);
  }

  return {
    async mouseDown(input, scene) {
      const tool = currentTool();
      if (input.button === middleButton) pan = startPan(input);
      else if (input.button === leftButton) await tool.onPointerDown(input, scene, start);
    },

    mouseMove(input, scene) {
      const store = editor();
      const tool = currentTool();
      const world = worldAt(scene, input);
      store.setCursorWorldMm({ x: mToMm(world.x), y: mToMm(world.y) });
      tool.onPointerMove?.(input, scene);
      const cursor = canvasCursor(
        {
          tool: store.tool,
          isPanning: store.isPanning,
          selectedRegionIds: store.selectedRegionIds,
          referenceImageSelected: store.referenceImageSelected,
          draggedEdge: drag?.draggedEdge ?? null,
        },
        scene,
        input,
        world,
        imagePointer,
      );
      store.markCanvasDirty();
      (pan ?? drag)?.onPointerMove(input, scene);
      return cursor;
    },

    mouseLeave(scene) {
      editor().setCursorWorldMm(null);
      return release(scene);
    },

    mouseUp: release,

    async doubleClick(input, scene) {
      await currentTool().onDoubleClick?.(input, scene);
    },

    wheel(input, scene) {
      // A sideways swipe of a touchpad has no vertical part and does not zoom.
      if (input.deltaY === 0) return;
      const factor = input.deltaY < 0 ? wheelZoomFactor : 1 / wheelZoomFactor;
      const { viewport } = scene;
      editor().setCamera(zoomAt(viewport, input.x, input.y, viewport.camera.zoom * factor));
    },

    contextMenu(input, scene) {
      const tool = currentTool();
      if (tool.onContextMenu) tool.onContextMenu(input, scene);
      else editor().closeCanvasContextMenu();
    },

    cancelDrag() {
      if (!drag?.onCancel) return false;
      drag.onCancel();
      drag = null;
      editor().markCanvasDirty();
      return true;
    },
  };
}
