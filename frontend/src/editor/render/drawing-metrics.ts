/** One device pixel in CSS pixels: the inverse of the context's horizontal scale. */
export function hairlineWidth(ctx: CanvasRenderingContext2D): number {
  const scale = ctx.getTransform().a;
  return Number.isFinite(scale) && scale > 0 ? 1 / scale : 1;
}

/** Vertex handles grow when zoomed out so they stay easy to hit. */
export function vertexHandleRadius(zoom: number): number {
  return Math.max(4, 6 / Math.sqrt(zoom));
}
