import type { EditorCamera } from '../../stores/editor-store';
import { defaultBasePixelsPerMeter } from './viewport';

/** The die view leaves 15 % of the die's size around it. */
export const dieViewFitMargin = 0.15;
/** The die-regions picture leaves 5 %. */
export const pictureFitMargin = 0.05;

export function fitScale(
  lengthM: number,
  widthM: number,
  canvasWidth: number,
  canvasHeight: number,
  margin = pictureFitMargin,
): number {
  return Math.min(canvasWidth / (lengthM * (1 + margin)), canvasHeight / (widthM * (1 + margin)));
}

export interface ViewFit {
  camera: EditorCamera;
  basePixelsPerMeter: number;
}

/**
 * The die centred at zoom 1. A die without a positive extent has no scale of its own; it keeps the
 * default scale, centred on its origin.
 */
export function fitViewToDie(
  lengthM: number,
  widthM: number,
  originXM: number,
  originYM: number,
  canvasWidth: number,
  canvasHeight: number,
  margin = dieViewFitMargin,
): ViewFit {
  const scale = fitScale(lengthM, widthM, canvasWidth, canvasHeight, margin);
  const base = Number.isFinite(scale) && scale > 0 ? scale : defaultBasePixelsPerMeter;
  const centreX = originXM + lengthM / 2;
  const centreY = originYM + widthM / 2;
  return {
    camera: {
      x: centreX - canvasWidth / (2 * base),
      y: centreY - canvasHeight / (2 * base),
      zoom: 1,
    },
    basePixelsPerMeter: base,
  };
}
