import type { Die, DieRegion } from '../../model/project';
import type { Viewport } from '../viewport/viewport';
import type { CanvasColors } from './canvas-colors';
import { drawDieOutline } from './draw-grid';
import { drawRegions, type RegionDrawOptions } from './draw-regions';

export type ExportSceneOptions = Omit<RegionDrawOptions, 'selectedRegionIds'>;

const noSelection: ReadonlySet<string> = new Set();

/** The die-regions picture: background, the regions as the view draws them unselected, the die outline. */
export function drawExportScene(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  scene: { die: Die; regions: readonly DieRegion[] },
  colors: CanvasColors,
  width: number,
  height: number,
  options: ExportSceneOptions,
) {
  ctx.save();
  ctx.fillStyle = colors.background;
  ctx.fillRect(0, 0, width, height);
  ctx.restore();
  drawRegions(ctx, viewport, scene.regions, colors, { ...options, selectedRegionIds: noSelection });
  drawDieOutline(ctx, viewport, scene.die, colors);
}
