import type { Point2D } from '../model/project';

/**
 * An axis-parallel box by its smallest and largest coordinate on each axis: in metres on the die, where
 * y grows upward, or in CSS pixels on the canvas, where y grows downward and `minY` is the top.
 */
export interface Box {
  minX: number;
  minY: number;
  maxX: number;
  maxY: number;
}

export const boxWidth = (box: Box): number => box.maxX - box.minX;
export const boxHeight = (box: Box): number => box.maxY - box.minY;

/** The box of canvas points. */
export function boxOfPoints(points: readonly { x: number; y: number }[]): Box {
  let minX = Infinity;
  let minY = Infinity;
  let maxX = -Infinity;
  let maxY = -Infinity;
  for (const { x, y } of points) {
    minX = Math.min(minX, x);
    minY = Math.min(minY, y);
    maxX = Math.max(maxX, x);
    maxY = Math.max(maxY, y);
  }
  return { minX, minY, maxX, maxY };
}

/** The box of an outline's vertices, in metres. */
export function boxOfVertices(vertices: readonly Point2D[]): Box {
  let minX = Infinity;
  let minY = Infinity;
  let maxX = -Infinity;
  let maxY = -Infinity;
  for (const { xM, yM } of vertices) {
    minX = Math.min(minX, xM);
    minY = Math.min(minY, yM);
    maxX = Math.max(maxX, xM);
    maxY = Math.max(maxY, yM);
  }
  return { minX, minY, maxX, maxY };
}

/** The smallest box holding the box, if any, and the other one. */
export function grownBox(box: Box | null, other: Box): Box {
  if (!box) return { minX: other.minX, minY: other.minY, maxX: other.maxX, maxY: other.maxY };
  return {
    minX: Math.min(box.minX, other.minX),
    minY: Math.min(box.minY, other.minY),
    maxX: Math.max(box.maxX, other.maxX),
    maxY: Math.max(box.maxY, other.maxY),
  };
}

/** True when the box, grown by the margin on every side, meets the other one. */
export function boxesMeet(box: Box, other: Box, margin: number): boolean {
  return (
    box.maxX >= other.minX - margin &&
    box.maxY >= other.minY - margin &&
    box.minX <= other.maxX + margin &&
    box.minY <= other.maxY + margin
  );
}
