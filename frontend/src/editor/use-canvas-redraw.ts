import { useEffect, useLayoutEffect, useRef, type RefObject } from 'react';
import { timed } from '../lib/page-timings';
import type { RegionMetrics } from '../model/project';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { backingStoreSize } from './render/backing-store';
import { buildScene } from './render/build-scene';
import { layerContext } from './render/layer-context';
import type { CanvasColors } from './render/canvas-colors';
import {
  editorChangeNeedsFrame,
  gridLayerInputs,
  overlayLayerInputs,
  regionLayerInputs,
  sameInputs,
  type GridLayerInputs,
  type OverlayLayerInputs,
} from './render/layer-inputs';
import { pageClock, RegionLayerPainter } from './render/region-layer-painter';
import type { ReferenceImagePainter } from './render/scene';
import {
  drawGridAndCells,
  drawOverlays,
  drawTransparentLayer,
  type TransparentLayer,
} from './render/scene-layers';
import { exposeWholeRegionLayer } from './render/whole-layer-probe';
import type { ElementSize } from './use-element-size';
import type { ScreenPoint } from './viewport/viewport';

export interface RedrawSources {
  /** The lowest canvas: the background, the reference image and the regions. */
  regionCanvasRef: RefObject<HTMLCanvasElement | null>;
  /** The transparent canvas over it: the die outline, the grid and the selected cells. */
  gridCanvasRef: RefObject<HTMLCanvasElement | null>;
  /** The upper, transparent canvas: the overlays that follow the pointer. */
  overlayCanvasRef: RefObject<HTMLCanvasElement | null>;
  size: ElementSize;
  basePixelsPerMeter: number;
  colors: CanvasColors;
  regionMetrics: readonly RegionMetrics[];
  cursorScreenRef: RefObject<ScreenPoint | null>;
  /** A new painter redraws the region layer: give a new one when what it paints changes. */
  drawReferenceImage: ReferenceImagePainter;
}

/** Sizes the canvas's backing store for its CSS size; gives its context scaled to CSS pixels. */
function preparedContext(
  canvas: HTMLCanvasElement,
  size: ElementSize,
  ratio: number,
): CanvasRenderingContext2D | null {
  const ctx = layerContext(canvas);
  if (!ctx) return null;
  const backing = backingStoreSize(size.width, size.height, ratio);
  if (canvas.width !== backing.width || canvas.height !== backing.height) {
    canvas.width = backing.width;
    canvas.height = backing.height;
    canvas.style.width = `${size.width}px`;
    canvas.style.height = `${size.height}px`;
  }
  ctx.setTransform(backing.ratio, 0, 0, backing.ratio, 0, 0);
  return ctx;
}

/**
 * Paints the die view at most once per animation frame: after a change of the project, of a drawn
 * editor field, of the colours, size, scale or metrics, and whenever the canvas is marked dirty. The
 * region layer is repainted only when one of its inputs changed (see `RegionLayerPainter`), the grid
 * layer and the overlays likewise.
 */
export function useCanvasRedraw(sources: RedrawSources): void {
  const latest = useRef(sources);
  const frame = useRef<number | null>(null);
  const painter = useRef<RegionLayerPainter | null>(null);
  const gridInputs = useRef<GridLayerInputs | null>(null);
  const overlayInputs = useRef<OverlayLayerInputs | null>(null);

  const paint = useRef(() => {
    const current = latest.current;
    const project = useProjectStore.getState().project;
    const regionCanvas = current.regionCanvasRef.current;
    const gridCanvas = current.gridCanvasRef.current;
    const overlayCanvas = current.overlayCanvasRef.current;
    if (!project || !regionCanvas || !gridCanvas || !overlayCanvas) return;
    const { width, height } = current.size;
    const ratio = window.devicePixelRatio;
    const editor = useEditorStore.getState();
    const scene = buildScene({
      project,
      editor,
      viewport: {
        canvasWidth: width,
        canvasHeight: height,
        basePixelsPerMeter: current.basePixelsPerMeter,
        camera: editor.camera,
      },
      regionMetrics: current.regionMetrics,
      cursorScreen: current.cursorScreenRef.current,
    });
    const view = {
      width,
      height,
      devicePixelRatio: ratio,
      basePixelsPerMeter: current.basePixelsPerMeter,
      colors: current.colors,
    };
    const inputs = regionLayerInputs(project, editor, {
      ...view,
      regionMetrics: current.regionMetrics,
      drawReferenceImage: current.drawReferenceImage,
    });
    const backing = backingStoreSize(width, height, ratio);
    // A canvas given a new size loses its picture.
    if (regionCanvas.width !== backing.width || regionCanvas.height !== backing.height) {
      painter.current?.resizing(regionCanvas);
    }
    const ctx = preparedContext(regionCanvas, current.size, ratio);
    if (ctx) {
      painter.current ??= new RegionLayerPainter(() => requestFrame.current(), pageClock());
      const state = painter.current.paint({
        ctx,
        canvas: regionCanvas,
        scene,
        inputs,
        colors: current.colors,
        width,
        height,
        devicePixelRatio: ratio,
        drawReferenceImage: current.drawReferenceImage,
      });
      // What the end-to-end checks wait for before they read the picture.
      if (regionCanvas.dataset.picture !== state) regionCanvas.dataset.picture = state;
    }
    // A transparent layer is drawn again only when one of its inputs changed.
    const paintLayer = <Inputs extends object>(
      canvas: HTMLCanvasElement,
      drawn: { current: Inputs | null },
      inputs: Inputs,
      timing: string,
      layer: TransparentLayer,
    ) => {
      if (sameInputs(drawn.current, inputs)) return;
      const layerCtx = preparedContext(canvas, current.size, ratio);
      if (!layerCtx) return;
      timed(timing, () =>
        drawTransparentLayer(layerCtx, layer, scene, current.colors, width, height),
      );
      drawn.current = inputs;
    };
    paintLayer(
      gridCanvas,
      gridInputs,
      gridLayerInputs(project, editor, view),
      'grid-layer',
      drawGridAndCells,
    );
    paintLayer(
      overlayCanvas,
      overlayInputs,
      overlayLayerInputs(scene, view),
      'overlay-layer',
      drawOverlays,
    );
    editor.clearCanvasDirty();
  });

  const requestFrame = useRef(() => {
    if (frame.current !== null) return;
    frame.current = requestAnimationFrame(() => {
      frame.current = null;
      timed('canvas-frame', paint.current);
    });
  });

  useLayoutEffect(() => {
    latest.current = sources;
  });

  const { size, basePixelsPerMeter, colors, regionMetrics, drawReferenceImage } = sources;
  useEffect(() => {
    requestFrame.current();
  }, [size, basePixelsPerMeter, colors, regionMetrics, drawReferenceImage]);

  useEffect(() => {
    const schedule = requestFrame.current;
    const hideWholeLayer = exposeWholeRegionLayer(() => painter.current?.wholePicture() ?? null);
    const stopEditor = useEditorStore.subscribe((state, previous) => {
      if (editorChangeNeedsFrame(state, previous)) schedule();
    });
    const stopProject = useProjectStore.subscribe((state, previous) => {
      if (state.project !== previous.project) schedule();
    });
    return () => {
      stopEditor();
      stopProject();
      if (frame.current !== null) cancelAnimationFrame(frame.current);
      frame.current = null;
      painter.current?.dispose();
      hideWholeLayer();
    };
  }, []);
}
