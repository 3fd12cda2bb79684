declare global {
  interface Window {
    /** The region layer of the last frame drawn whole, at once, on a canvas of its own. */
    __vorelithWholeRegionLayer?: () => HTMLCanvasElement | null;
  }
}

/**
 * Under WebDriver automation only, lets the end-to-end checks compare the region canvas, however its
 * picture came about, with the same layer drawn whole. Gives the function that takes it back.
 */
export function exposeWholeRegionLayer(wholePicture: () => HTMLCanvasElement | null): () => void {
  if (!navigator.webdriver) return () => {};
  window.__vorelithWholeRegionLayer = wholePicture;
  return () => delete window.__vorelithWholeRegionLayer;
}
