import { derived } from '../../lib/derived-cache';
import type { Die, GridDefinition } from '../../model/project';
import { parseCellKey } from '../../stores/editor-tools';
import { pixelsPerMetre, worldToScreen, type Viewport } from '../viewport/viewport';
import type { CanvasColors } from './canvas-colors';

type Cell = [number, number];

/** The cells of a key set that parse; the editor store replaces the set on every change. */
const parsedCells = derived((cellKeys: ReadonlySet<string>): readonly Cell[] =>
  [...cellKeys].map(parseCellKey).filter((cell) => cell !== null),
);

/**
 * Each selected cell as a translucent `primary` rectangle; keys that do not parse are skipped, and so
 * are cells wholly outside the canvas.
 */
export function drawSelectedCells(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  die: Die,
  grid: GridDefinition,
  cellKeys: ReadonlySet<string>,
  colors: CanvasColors,
) {
  const cells = parsedCells(cellKeys);
  if (cells.length === 0) return;
  const scale = pixelsPerMetre(viewport);
  const width = grid.cellSizeXM * scale;
  const height = grid.cellSizeYM * scale;
  ctx.save();
  ctx.beginPath();
  for (const [i, j] of cells) {
    const topLeft = worldToScreen(
      viewport,
      die.originXM + i * grid.cellSizeXM,
      die.originYM + (j + 1) * grid.cellSizeYM,
    );
    if (topLeft.x > viewport.canvasWidth || topLeft.y > viewport.canvasHeight) continue;
    if (topLeft.x + width < 0 || topLeft.y + height < 0) continue;
    ctx.rect(topLeft.x, topLeft.y, width, height);
  }
  ctx.fillStyle = colors.primary;
  ctx.globalAlpha = 0.25;
  ctx.fill();
  ctx.restore();
}
