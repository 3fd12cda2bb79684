import type { CanvasColors } from './canvas-colors';
import type { ReferenceImagePainter, Scene } from './scene';
import { drawGridAndCells, drawOverlays, drawRegionLayer } from './scene-layers';

/** The whole die view on one context, each layer over the ones before it. */
export function drawScene(
  ctx: CanvasRenderingContext2D,
  scene: Scene,
  colors: CanvasColors,
  width: number,
  height: number,
  drawReferenceImage: ReferenceImagePainter,
) {
  drawRegionLayer(ctx, scene, colors, width, height, drawReferenceImage);
  drawGridAndCells(ctx, scene, colors);
  drawOverlays(ctx, scene, colors, width, height);
}
