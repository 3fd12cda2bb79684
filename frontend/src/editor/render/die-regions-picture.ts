// The die-regions picture drawn from what the page worked out for it. Nothing here touches the page:
// the picture is drawn in a worker as well as on the page's own thread.
import type { VorelithProject } from '../../model/project';
import type { Viewport } from '../viewport/viewport';
import type { CanvasColors } from './canvas-colors';
import { drawExportScene, type ExportSceneOptions } from './draw-export-scene';

export const noCanvasMessage = 'Failed to create export canvas';
export const noPngMessage = 'Failed to encode image';

/** Pixels per layout pixel: the PNG is 4800 pixels on its longer side. */
const pictureScale = 2;

/** What the picture shows, worked out on the page: everything its drawing needs, free of the page. */
export interface DieRegionsPicture {
  /** The layout size; the canvas has `pictureScale` pixels for each layout pixel. */
  width: number;
  height: number;
  viewport: Viewport;
  colors: CanvasColors;
  options: ExportSceneOptions;
}

/** The canvas's size in pixels. */
export function pictureCanvasSize(picture: DieRegionsPicture): { width: number; height: number } {
  return { width: picture.width * pictureScale, height: picture.height * pictureScale };
}

/** Draws the picture of the project's die and regions on a canvas of `pictureCanvasSize`. */
export function drawDieRegionsPicture(
  ctx: CanvasRenderingContext2D,
  picture: DieRegionsPicture,
  scene: Pick<VorelithProject, 'die' | 'regions'>,
) {
  ctx.setTransform(pictureScale, 0, 0, pictureScale, 0, 0);
  drawExportScene(
    ctx,
    picture.viewport,
    scene,
    picture.colors,
    picture.width,
    picture.height,
    picture.options,
  );
}
