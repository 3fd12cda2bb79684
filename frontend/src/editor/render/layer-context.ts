/**
 * The 2D context of one of the die view's canvases. It asks for a canvas kept in memory: the layers
 * are many small paths drawn at once and then shown for many frames, which the web view's software
 * rasteriser draws several times faster than its accelerated canvas does on a machine without a GPU.
 * Every call for one canvas must ask alike: the first call fixes the context's kind.
 */
export function layerContext(canvas: HTMLCanvasElement): CanvasRenderingContext2D | null {
  return canvas.getContext('2d', { willReadFrequently: true });
}
