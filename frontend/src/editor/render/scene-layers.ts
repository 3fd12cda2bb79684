import type { CanvasColors } from './canvas-colors';
import { boxHeight, boxWidth, type Box } from '../../lib/box';
import { drawPolygonDraft, drawRectangleDraft } from './draw-drafts';
import { drawGrid } from './draw-grid';
import { drawAxes, drawCrosshair } from './draw-guides';
import { drawMarquee } from './draw-marquee';
import { regionSteps } from './draw-regions';
import { drawAll, type DrawSteps } from './draw-steps';
import { drawRulers } from './draw-rulers';
import { drawSelectedCells } from './draw-selected-cells';
import { drawVertexHandles } from './draw-vertex-handles';
import type { OutlinePlacement } from './outline-placement';
import type { ReferenceImagePainter, Scene } from './scene';

/**
 * The lowest layers, the background, the reference image and the regions, which change only with the
 * document, the camera and the display settings, drawn step by step; with an area, only that part is
 * painted again, all the layers in their order clipped to it. The region outlines are placed by
 * `placement` when given.
 */
export function* regionLayerSteps(
  ctx: CanvasRenderingContext2D,
  scene: Scene,
  colors: CanvasColors,
  width: number,
  height: number,
  drawReferenceImage: ReferenceImagePainter,
  area: Box | null = null,
  placement: OutlinePlacement | null = null,
): DrawSteps {
  const { viewport, referenceImage } = scene;
  ctx.save();
  if (area) {
    const [x, y, w, h] = [area.minX, area.minY, boxWidth(area), boxHeight(area)];
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    ctx.clearRect(x, y, w, h);
  } else {
    ctx.clearRect(0, 0, width, height);
  }
  ctx.save();
  ctx.fillStyle = colors.background;
  ctx.fillRect(0, 0, width, height);
  ctx.restore();

  const paintImage = () => {
    if (referenceImage)
      drawReferenceImage(ctx, viewport, referenceImage, scene.referenceImageSelected);
  };
  if (!referenceImage?.layerOnTop) paintImage();
  yield* regionSteps(ctx, viewport, scene.regions, colors, {
    area,
    placement,
    showLabels: scene.showLabels,
    selectedRegionIds: scene.selectedRegionIds,
    displayMode: scene.displayMode,
    regionMetrics: scene.regionMetrics,
    leakageModels: scene.leakageModels,
    discretePalette: scene.discretePalette,
    sequentialPalette: scene.sequentialPalette,
  });
  if (referenceImage?.layerOnTop) paintImage();
  ctx.restore();
}

/** The lower layers at once; see `regionLayerSteps`. */
export function drawRegionLayer(...args: Parameters<typeof regionLayerSteps>) {
  drawAll(regionLayerSteps(...args));
}

/**
 * The die outline, the grid lines and the selected cells, which lie over the regions; on a canvas of
 * their own, so that a grid toggle or a cell selection leaves the regions as they are.
 */
export function drawGridAndCells(
  ctx: CanvasRenderingContext2D,
  scene: Scene,
  colors: CanvasColors,
) {
  const { viewport, die, grid } = scene;
  drawGrid(ctx, viewport, die, grid, scene.showGrid, colors);
  drawSelectedCells(ctx, viewport, die, grid, scene.selectedCells, colors);
}

/** The upper layers, which follow the pointer: drafts, handles, the selection box and the guides. */
export function drawOverlays(
  ctx: CanvasRenderingContext2D,
  scene: Scene,
  colors: CanvasColors,
  width: number,
  height: number,
) {
  const { viewport, die } = scene;
  if (scene.tool === 'polygon' && scene.draftPolygon.length > 0) {
    drawPolygonDraft(
      ctx,
      viewport,
      {
        points: scene.draftPolygon,
        valid: scene.draftValid,
        previewPoint: scene.polygonPreviewPoint,
      },
      colors,
    );
  }
  if (scene.tool === 'rectangle' && scene.draftRectCorner && scene.draftRectPreview) {
    drawRectangleDraft(ctx, viewport, scene.draftRectCorner, scene.draftRectPreview, colors);
  }
  if (scene.editingVertices) {
    drawVertexHandles(
      ctx,
      viewport,
      {
        vertices: scene.editingVertices,
        valid: scene.editingValid,
        selectedVertexIndex: scene.selectedVertexIndex,
        showEdgeMidpoints: scene.showEdgeMidpoints,
      },
      colors,
    );
  }
  if (scene.marquee) drawMarquee(ctx, scene.marquee, colors);
  if (scene.showAxes) drawAxes(ctx, viewport, die, colors);
  if (scene.cursorScreen) drawCrosshair(ctx, scene.cursorScreen, width, height, colors);
  if (scene.showRulers) drawRulers(ctx, viewport, die, width, height, colors);
}

/** What a transparent canvas over the region layer shows: the grid and cells, or the overlays. */
export type TransparentLayer = (
  ctx: CanvasRenderingContext2D,
  scene: Scene,
  colors: CanvasColors,
  width: number,
  height: number,
) => void;

/** A layer on a transparent canvas of its own: the canvas cleared, then the layer. */
export function drawTransparentLayer(
  ctx: CanvasRenderingContext2D,
  layer: TransparentLayer,
  scene: Scene,
  colors: CanvasColors,
  width: number,
  height: number,
) {
  ctx.clearRect(0, 0, width, height);
  layer(ctx, scene, colors, width, height);
}
