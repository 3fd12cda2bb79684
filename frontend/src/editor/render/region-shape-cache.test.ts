import { describe, expect, it } from 'vitest';
import { boxOfPoints } from '../../lib/box';
import type { Point2D } from '../../model/project';
import { worldToScreen, type Viewport } from '../viewport/viewport';
import { edgeKey } from './edge-key';
import {
  labelAnchor,
  outlineEdgeKeys,
  screenOutline,
  unroundedScreenBox,
} from './region-shape-cache';
import { testViewport } from './scene-fixtures';

/** A reproducible stream of numbers in [0, 1). */
function randomStream(seed: number): () => number {
  let state = seed;
  return () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
}

function randomOutline(next: () => number): Point2D[] {
  const count = 3 + Math.floor(next() * 8);
  return Array.from({ length: count }, () => ({ xM: next() * 0.01, yM: next() * 0.01 }));
}

const viewports: Viewport[] = [
  testViewport,
  { ...testViewport, camera: { x: 0.002, y: -0.001, zoom: 3.7 } },
  { ...testViewport, canvasHeight: 333, camera: { x: -0.0004, y: 0.0031, zoom: 0.13 } },
];

describe('outline caches', () => {
  const next = randomStream(7);
  const outlines = Array.from({ length: 40 }, () => randomOutline(next));

  it('keep the edge keys that a fresh build gives, once per vertex list', () => {
    for (const vertices of outlines) {
      const fresh = vertices.map((v, k) =>
        edgeKey(v, vertices[(k + 1) % vertices.length] as Point2D),
      );
      expect(outlineEdgeKeys(vertices)).toEqual(fresh);
      expect(outlineEdgeKeys(vertices)).toBe(outlineEdgeKeys(vertices));
      expect(outlineEdgeKeys([...vertices])).not.toBe(outlineEdgeKeys(vertices));
    }
  });

  it('give the rounded screen path of the viewport asked for, after any other viewport', () => {
    for (const vertices of outlines) {
      for (const viewport of [...viewports, ...viewports.slice().reverse()]) {
        const fresh = vertices.map((v) => {
          const p = worldToScreen(viewport, v.xM, v.yM);
          return { x: Math.round(p.x), y: Math.round(p.y) };
        });
        const outline = screenOutline(viewport, vertices);
        expect(Array.from(outline.points)).toEqual(fresh.flatMap(({ x, y }) => [x, y]));
        expect(outline.box).toEqual(boxOfPoints(fresh));
        expect(screenOutline({ ...viewport }, vertices)).toBe(outline);
      }
    }
  });

  it('place labels by the box and the mean of the mapped vertices', () => {
    for (const vertices of outlines) {
      for (const viewport of viewports) {
        const mapped = vertices.map((v) => worldToScreen(viewport, v.xM, v.yM));
        const meanX = vertices.reduce((sum, v) => sum + v.xM, 0) / vertices.length;
        const meanY = vertices.reduce((sum, v) => sum + v.yM, 0) / vertices.length;
        expect(unroundedScreenBox(viewport, vertices)).toEqual(boxOfPoints(mapped));
        expect(labelAnchor(viewport, vertices)).toEqual(worldToScreen(viewport, meanX, meanY));
      }
    }
  });
});
