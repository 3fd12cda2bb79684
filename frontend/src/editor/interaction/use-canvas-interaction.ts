import {
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  type MouseEvent,
  type RefObject,
} from 'react';
import type { Die, DieRegion, GridDefinition, ReferenceImage } from '../../model/project';
import { useEditorStore } from '../../stores/editor-store';
import type { Viewport } from '../viewport/viewport';
import { createReferenceImagePointer } from '../reference-image/reference-image-pointer';
import { canvasDragCancel } from './canvas-drag-cancel';
import { createCanvasInteraction, type CanvasInteraction } from './canvas-interaction';
import type { InteractionScene, PointerInput } from './interaction-scene';

export interface CanvasInteractionSources {
  canvasRef: RefObject<HTMLCanvasElement | null>;
  viewport: Viewport;
  /** Null while no project is open: the handlers then ignore every event. */
  die: Die | null;
  grid: GridDefinition | null;
  regions: readonly DieRegion[];
  referenceImage: ReferenceImage | null;
}

export interface CanvasHandlers {
  /** Registered by the view as a non-passive listener, so that the page does not scroll. */
  handleWheel: (event: WheelEvent) => void;
  handleMouseDown: (event: MouseEvent<HTMLCanvasElement>) => void;
  handleMouseMove: (event: MouseEvent<HTMLCanvasElement>) => void;
  handleMouseUp: () => void;
  handleMouseLeave: () => void;
  handleDoubleClick: (event: MouseEvent<HTMLCanvasElement>) => void;
  handleContextMenu: (event: MouseEvent<HTMLCanvasElement>) => void;
}

interface PointerEventLike {
  clientX: number;
  clientY: number;
  button: number;
  shiftKey: boolean;
  ctrlKey: boolean;
  metaKey: boolean;
}

/** Connects the canvas's events to the pointer handling, with positions relative to the canvas. */
export function useCanvasInteraction(sources: CanvasInteractionSources): CanvasHandlers {
  const { canvasRef } = sources;
  const latest = useRef(sources);
  useLayoutEffect(() => {
    latest.current = sources;
  });

  const interaction = useMemo<CanvasInteraction>(
    () => createCanvasInteraction(createReferenceImagePointer()),
    [],
  );
  useEffect(() => {
    canvasDragCancel.current = interaction.cancelDrag;
    return () => {
      canvasDragCancel.current = null;
    };
  }, [interaction]);

  return useMemo(() => {
    // The camera is read when the event arrives: pan steps may come faster than the view re-renders.
    const scene = (): InteractionScene | null => {
      const { viewport, die, grid, regions, referenceImage } = latest.current;
      if (!die || !grid) return null;
      return {
        viewport: { ...viewport, camera: useEditorStore.getState().camera },
        die,
        grid,
        regions,
        referenceImage,
      };
    };
    const input = (event: PointerEventLike): PointerInput => {
      const rect = canvasRef.current?.getBoundingClientRect();
      return {
        x: event.clientX - (rect?.left ?? 0),
        y: event.clientY - (rect?.top ?? 0),
        clientX: event.clientX,
        clientY: event.clientY,
        button: event.button,
        shiftKey: event.shiftKey,
        ctrlKey: event.ctrlKey,
        metaKey: event.metaKey,
      };
    };

    return {
      handleWheel: (event) => {
        event.preventDefault();
        const current = scene();
        if (current) interaction.wheel({ ...input(event), deltaY: event.deltaY }, current);
      },
      handleMouseDown: (event) => {
        // A middle press would start the web view's autoscroll.
        if (event.button === 1) event.preventDefault();
        const current = scene();
        if (current) void interaction.mouseDown(input(event), current);
      },
      handleMouseMove: (event) => {
        const current = scene();
        if (!current) return;
        const cursor = interaction.mouseMove(input(event), current);
        if (canvasRef.current) canvasRef.current.style.cursor = cursor;
      },
      handleMouseUp: () => {
        const current = scene();
        if (current) void interaction.mouseUp(current);
      },
      handleMouseLeave: () => {
        const current = scene();
        if (current) void interaction.mouseLeave(current);
      },
      handleDoubleClick: (event) => {
        const current = scene();
        if (current) void interaction.doubleClick(input(event), current);
      },
      handleContextMenu: (event) => {
        event.preventDefault();
        const current = scene();
        if (current) interaction.contextMenu(input(event), current);
      },
    };
  }, [canvasRef, interaction]);
}
