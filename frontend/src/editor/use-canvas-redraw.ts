import { useEffect, useLayoutEffect, useRef, type RefObject } from 'react';
import type { RegionMetrics } from '../model/project';
import { useEditorStore, type EditorState } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { backingStoreSize } from './render/backing-store';
import { buildScene, type SceneEditorState } from './render/build-scene';
import type { CanvasColors } from './render/canvas-colors';
import { drawScene } from './render/draw-scene';
import type { ReferenceImagePainter } from './render/scene';
import type { ElementSize } from './use-element-size';
import type { ScreenPoint } from './viewport/viewport';

export interface RedrawSources {
  canvasRef: RefObject<HTMLCanvasElement | null>;
  size: ElementSize;
  basePixelsPerMeter: number;
  colors: CanvasColors;
  regionMetrics: readonly RegionMetrics[];
  cursorScreenRef: RefObject<ScreenPoint | null>;
  drawReferenceImage: ReferenceImagePainter;
}

/** The editor fields a frame is drawn from; a change of any of them asks for a frame. */
const sceneFields: readonly (keyof SceneEditorState | 'camera')[] = [
  'camera',
  'selectedCells',
  'selectedRegionIds',
  'draftPolygon',
  'draftValid',
  'marquee',
  'showGrid',
  'showAxes',
  'showRulers',
  'showLabels',
  'displayMode',
  'discretePalette',
  'sequentialPalette',
  'tool',
  'selectedVertexIndex',
  'polygonPreviewPoint',
  'draftRectCorner',
  'draftRectPreview',
  'referenceImageDraft',
  'referenceImageSelected',
];

function needsFrame(state: EditorState, previous: EditorState): boolean {
  if (state.dirtyCanvas && !previous.dirtyCanvas) return true;
  return sceneFields.some((field) => state[field] !== previous[field]);
}

function paint(canvas: HTMLCanvasElement, sources: RedrawSources) {
  const project = useProjectStore.getState().project;
  const ctx = canvas.getContext('2d');
  if (!project || !ctx) return;
  const { width, height } = sources.size;
  const backing = backingStoreSize(width, height, window.devicePixelRatio);
  if (canvas.width !== backing.width || canvas.height !== backing.height) {
    canvas.width = backing.width;
    canvas.height = backing.height;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
  }
  ctx.setTransform(backing.ratio, 0, 0, backing.ratio, 0, 0);
  const editor = useEditorStore.getState();
  const viewport = {
    canvasWidth: width,
    canvasHeight: height,
    basePixelsPerMeter: sources.basePixelsPerMeter,
    camera: editor.camera,
  };
  const scene = buildScene({
    project,
    editor,
    viewport,
    regionMetrics: sources.regionMetrics,
    cursorScreen: sources.cursorScreenRef.current,
  });
  drawScene(ctx, scene, sources.colors, width, height, sources.drawReferenceImage);
  editor.clearCanvasDirty();
}

/**
 * Paints the die view at most once per animation frame: after a change of the project, of a drawn
 * editor field, of the colours, size, scale or metrics, and whenever the canvas is marked dirty.
 */
export function useCanvasRedraw(sources: RedrawSources): void {
  const latest = useRef(sources);
  const frame = useRef<number | null>(null);
  const requestFrame = useRef(() => {
    if (frame.current !== null) return;
    frame.current = requestAnimationFrame(() => {
      frame.current = null;
      const canvas = latest.current.canvasRef.current;
      if (canvas) paint(canvas, latest.current);
    });
  });

  useLayoutEffect(() => {
    latest.current = sources;
  });

  const { size, basePixelsPerMeter, colors, regionMetrics } = sources;
  useEffect(() => {
    requestFrame.current();
  }, [size, basePixelsPerMeter, colors, regionMetrics]);

  useEffect(() => {
    const schedule = requestFrame.current;
    const stopEditor = useEditorStore.subscribe((state, previous) => {
      if (needsFrame(state, previous)) schedule();
    });
    const stopProject = useProjectStore.subscribe((state, previous) => {
      if (state.project !== previous.project) schedule();
    });
    return () => {
      stopEditor();
      stopProject();
      if (frame.current !== null) cancelAnimationFrame(frame.current);
      frame.current = null;
    };
  }, []);
}
