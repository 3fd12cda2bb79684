import type { Point2D } from '../../model/project';
import { worldToScreen, type Viewport } from '../viewport/viewport';
import type { CanvasColors } from './canvas-colors';
import { vertexHandleRadius } from './drawing-metrics';

export interface VertexHandles {
  vertices: readonly Point2D[];
  valid: boolean;
  selectedVertexIndex: number | null;
  showEdgeMidpoints: boolean;
}

/** Edge midpoints (when asked for), then a handle on every vertex; the selected one is larger. */
export function drawVertexHandles(
  ctx: CanvasRenderingContext2D,
  viewport: Viewport,
  handles: VertexHandles,
  colors: CanvasColors,
) {
  const radius = vertexHandleRadius(viewport.camera.zoom);
  const screen = handles.vertices.map((v) => worldToScreen(viewport, v.xM, v.yM));
  ctx.save();
  if (handles.showEdgeMidpoints) {
    ctx.fillStyle = colors.mutedForeground;
    screen.forEach((a, k) => {
      const b = screen[(k + 1) % screen.length] as typeof a;
      ctx.beginPath();
      ctx.arc((a.x + b.x) / 2, (a.y + b.y) / 2, 0.55 * radius, 0, 2 * Math.PI);
      ctx.fill();
    });
  }
  screen.forEach(({ x, y }, index) => {
    const selected = index === handles.selectedVertexIndex;
    ctx.beginPath();
    ctx.arc(x, y, selected ? radius + 1 : radius, 0, 2 * Math.PI);
    ctx.fillStyle = handles.valid ? colors.background : colors.destructive;
    ctx.fill();
    if (selected) {
      ctx.strokeStyle = colors.foreground;
      ctx.lineWidth = 2;
    } else {
      ctx.strokeStyle = handles.valid ? colors.primary : colors.destructive;
      ctx.lineWidth = 1.5;
    }
    ctx.stroke();
  });
  ctx.restore();
}
