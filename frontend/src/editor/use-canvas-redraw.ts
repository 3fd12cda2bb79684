import { useEffect, useLayoutEffect, useRef, type RefObject } from 'react';
import { timed } from '../lib/page-timings';
import type { DieRegion, RegionMetrics } from '../model/project';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { backingStoreSize } from './render/backing-store';
import { buildScene } from './render/build-scene';
import { changedRegionsArea } from './render/changed-area';
import { labelTextArea } from './render/draw-regions';
import type { CanvasColors } from './render/canvas-colors';
import {
  editorChangeNeedsFrame,
  onlyCameraDiffers,
  onlyRegionsDiffer,
  regionLayerInputs,
  sameInputs,
} from './render/layer-inputs';
import { placementFor } from './render/outline-placement';
import type { ReferenceImagePainter } from './render/scene';
import { LayerSnapshot, restBeforeExactMs, slowLayerMs } from './render/scaled-picture';
import { drawOverlayLayer, drawRegionLayer } from './render/scene-layers';
import type { ElementSize } from './use-element-size';
import type { ScreenPoint, Viewport } from './viewport/viewport';

export interface RedrawSources {
  /** The lower canvas: the regions and everything under the overlays. */
  regionCanvasRef: RefObject<HTMLCanvasElement | null>;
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
  const ctx = canvas.getContext('2d');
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
 * region layer is repainted only when one of its inputs changed; the overlays in every frame. A region
 * layer slower than a frame is shown scaled while only the zoom changes, and drawn exactly once the
 * camera rests.
 */
export function useCanvasRedraw(sources: RedrawSources): void {
  const latest = useRef(sources);
  const frame = useRef<number | null>(null);
  const lastRegionInputs = useRef<readonly unknown[] | null>(null);
  // The viewport the region outlines were last placed for.
  const placedViewport = useRef<Viewport | null>(null);
  // The viewport of the exact picture on the canvas; that picture, kept while the canvas shows it
  // scaled; how long the last whole repaint took.
  const exactViewport = useRef<Viewport | null>(null);
  const snapshot = useRef(new LayerSnapshot());
  const wholeRepaintMs = useRef(0);
  const restTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const paint = useRef(() => {
    const current = latest.current;
    const project = useProjectStore.getState().project;
    const regionCanvas = current.regionCanvasRef.current;
    const overlayCanvas = current.overlayCanvasRef.current;
    if (!project || !regionCanvas || !overlayCanvas) return;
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
    const inputs = regionLayerInputs(project, editor, {
      width,
      height,
      devicePixelRatio: ratio,
      basePixelsPerMeter: current.basePixelsPerMeter,
      colors: current.colors,
      regionMetrics: current.regionMetrics,
      drawReferenceImage: current.drawReferenceImage,
    });
    const drawn = lastRegionInputs.current;
    if (!sameInputs(drawn, inputs)) {
      const ctx = preparedContext(regionCanvas, current.size, ratio);
      // Only an exact picture is repainted in part or moved.
      const exact = snapshot.current.taken ? null : drawn;
      // A change of a few regions alone, as in a drag, repaints only where they were and are.
      const area =
        exact && onlyRegionsDiffer(exact, inputs)
          ? changedRegionsArea(
              exact[0] as DieRegion[],
              project.regions,
              scene.viewport,
              ctx && scene.showLabels
                ? (region) => labelTextArea(ctx, scene.viewport, region, scene)
                : null,
              ratio,
            )
          : null;
      if (ctx) {
        // A pan by whole pixels, or a partial repaint after one, moves the outlines placed before;
        // any other change places them afresh.
        const placed = placedViewport.current;
        const placement =
          exact && placed && (area || onlyCameraDiffers(exact, inputs))
            ? placementFor(placed, scene.viewport, ratio)
            : null;
        const scaled =
          !area &&
          !placement &&
          wholeRepaintMs.current > slowLayerMs &&
          onlyCameraDiffers(drawn, inputs) &&
          timed('region-layer-scaled', () => {
            const shown = exactViewport.current;
            if (!snapshot.current.taken && shown) snapshot.current.take(regionCanvas, shown);
            return snapshot.current.paint(ctx, scene.viewport, ratio, current.colors.background);
          });
        if (scaled) {
          if (restTimer.current !== null) clearTimeout(restTimer.current);
          restTimer.current = setTimeout(() => {
            restTimer.current = null;
            lastRegionInputs.current = null;
            requestFrame.current();
          }, restBeforeExactMs);
        } else {
          if (!placement) placedViewport.current = scene.viewport;
          const start = performance.now();
          timed(area ? 'region-layer-part' : 'region-layer', () =>
            drawRegionLayer(
              ctx,
              scene,
              current.colors,
              width,
              height,
              current.drawReferenceImage,
              area,
              placement,
            ),
          );
          if (!area && !placement) wholeRepaintMs.current = performance.now() - start;
          exactViewport.current = scene.viewport;
          snapshot.current.forget();
        }
        lastRegionInputs.current = inputs;
      }
    }
    const overlay = preparedContext(overlayCanvas, current.size, ratio);
    if (overlay) {
      timed('overlay-layer', () => drawOverlayLayer(overlay, scene, current.colors, width, height));
    }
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
      if (restTimer.current !== null) clearTimeout(restTimer.current);
      restTimer.current = null;
    };
  }, []);
}
