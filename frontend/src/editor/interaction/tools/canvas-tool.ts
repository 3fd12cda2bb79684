import type { Point2D } from '../../../model/project';
import type { InteractionScene, PointerInput } from '../interaction-scene';

/**
 * What a press started and follows until the release: a vertex or edge drag, a region move, the
 * picture's drag, a selection box or a pan. It owns the press's state.
 */
export interface ToolDrag {
  onPointerMove(input: PointerInput, scene: InteractionScene): void;
  /** The release, or the pointer leaving the canvas. */
  onPointerUp?(scene: InteractionScene): Promise<void> | void;
  /** Escape: puts back what the drag changed; a drag without it goes on. */
  onCancel?(): void;
  /** The dragged edge's end points as they were at the press, during an edge drag. */
  readonly draggedEdge?: [Point2D, Point2D];
}

/** Hands the drag a press starts to the canvas, which then gives it the moves and the release. */
export type StartDrag = (drag: ToolDrag) => void;

/** One of the editor's tools: what a left press, a move, a double click and a right click do in it. */
export interface CanvasTool {
  onPointerDown(
    input: PointerInput,
    scene: InteractionScene,
    start: StartDrag,
  ): Promise<void> | void;
  /** Every move while the tool is chosen, with or without a drag: its previews. */
  onPointerMove?(input: PointerInput, scene: InteractionScene): void;
  onDoubleClick?(input: PointerInput, scene: InteractionScene): Promise<void> | void;
  /** A tool without it opens no context menu. */
  onContextMenu?(input: PointerInput, scene: InteractionScene): void;
  /** Another tool was chosen: the previews of this one go. */
  onExit?(): void;
}
