/** The canvas's size in device pixels for its CSS size; a missing device pixel ratio counts as 1. */
export function backingStoreSize(
  cssWidth: number,
  cssHeight: number,
  devicePixelRatio: number | undefined,
): { width: number; height: number; ratio: number } {
  const ratio = devicePixelRatio && devicePixelRatio > 0 ? devicePixelRatio : 1;
  return {
    width: Math.max(1, Math.floor(cssWidth * ratio + 0.5)),
    height: Math.max(1, Math.floor(cssHeight * ratio + 0.5)),
    ratio,
  };
}
