import type { Die, GridDefinition } from '../../model/project';
import { parseCellKey } from '../../stores/editor-tools';
import { pixelsPerMetre, worldToScreen, type Viewport } from '../viewport/viewport';
import type { CanvasColors } from './canvas-colors';

/** Each selected cell as a translucent `primary` rectangle; keys that do not parse are skipped. */
export function drawSelectedCells(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  die: Die,
  grid: GridDefinition,
  cellKeys: Iterable<string>,
  colors: CanvasColors,
) {
  const scale = pixelsPerMetre(viewport);
  const width = grid.cellSizeXM * scale;
  const height = grid.cellSizeYM * scale;
  const cells = [...cellKeys].map(parseCellKey).filter((cell) => cell !== null);
  if (cells.length === 0) return;
  ctx.save();
  ctx.beginPath();
  for (const [i, j] of cells) {
    const topLeft = worldToScreen(
      viewport,
      die.originXM + i * grid.cellSizeXM,
      die.originYM + (j + 1) * grid.cellSizeYM,
    );
    ctx.rect(topLeft.x, topLeft.y, width, height);
  }
  ctx.fillStyle = colors.primary;
  ctx.globalAlpha = 0.25;
  ctx.fill();
  ctx.restore();
}
