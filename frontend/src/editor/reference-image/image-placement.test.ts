import { describe, expect, it } from 'vitest';
import type { Die } from '../../model/project';
import type { ReferenceImagePlacement } from '../../stores/editor-store';
import type { Viewport } from '../viewport/viewport';
import {
  hitImageHandle,
  imageHandleCursor,
  imageScreenRect,
  isPointInImage,
  placeReferenceImage,
  resizeReferenceImage,
  type ImageHandle,
} from './image-placement';

const squareDie: Die = {
  name: 'Die',
  lengthXM: 0.0425,
  widthYM: 0.0425,
  thicknessZM: 0.0008,
  originXM: 0,
  originYM: 0,
};

// 10 px per mm; the image below spans screen x 50..150 and y 200..250.
const viewport: Viewport = {
  canvasWidth: 400,
  canvasHeight: 300,
  basePixelsPerMeter: 10_000,
  camera: { x: -0.005, y: -0.005, zoom: 1 },
};
const box: ReferenceImagePlacement = { originXM: 0, originYM: 0, widthM: 0.01, heightM: 0.005 };

const inMm = (placed: ReferenceImagePlacement | null) =>
  placed && {
    x: Number((placed.originXM * 1000).toFixed(9)),
    y: Number((placed.originYM * 1000).toFixed(9)),
    w: Number((placed.widthM * 1000).toFixed(9)),
    h: Number((placed.heightM * 1000).toFixed(9)),
  };

describe('placing a picture', () => {
  it.each([
    ['a wide picture fills the die width', 1000, 500, { x: 0, y: 10.625, w: 42.5, h: 21.25 }],
    ['a tall picture fills the die height', 500, 1000, { x: 10.625, y: 0, w: 21.25, h: 42.5 }],
  ])('%s, centred', (_, width, height, expected) => {
    const image = placeReferenceImage(squareDie, '/p/die.png', width, height, 'die.png');
    expect(inMm(image)).toEqual(expected);
    expect(image).toMatchObject({
      sourcePath: '/p/die.png',
      fileName: 'die.png',
      opacity: 0.45,
      visible: true,
      locked: false,
      layerOnTop: false,
    });
  });

  it('centres on a die whose origin is not at zero and leaves the file name out by default', () => {
    const die = { ...squareDie, originXM: 0.001, originYM: 0.002, lengthXM: 0.02, widthYM: 0.01 };
    const image = placeReferenceImage(die, 'blob:x', 100, 100);
    expect(inMm(image)).toEqual({ x: 6, y: 2, w: 10, h: 10 });
    expect(image.fileName).toBeNull();
  });
});

describe('hit tests', () => {
  it('maps the image to its screen rectangle and tests world points with the edges inside', () => {
    expect(imageScreenRect(viewport, box)).toEqual({ x: 50, y: 200, w: 100, h: 50 });
    expect(isPointInImage(0.01, 0.005, box)).toBe(true);
    expect(isPointInImage(0.0101, 0.001, box)).toBe(false);
  });

  it.each<[string, number, number, ImageHandle | null]>([
    ['the top-left corner', 50, 200, 'nw'],
    ['7 px beyond the top-left corner', 43, 193, 'nw'],
    ['8 px left of the top-left corner', 42, 200, null],
    ['the top-right corner', 150, 200, 'ne'],
    ['the bottom-left corner', 50, 250, 'sw'],
    ['the bottom-right corner', 157, 257, 'se'],
    ['the top edge', 100, 205, 'n'],
    ['the bottom edge', 100, 243, 's'],
    ['the left edge', 45, 225, 'w'],
    ['the right edge', 155, 225, 'e'],
    ['the middle', 100, 225, null],
    ['beyond the left edge along y', 50, 258, null],
  ])('finds the handle at %s', (_, x, y, handle) => {
    expect(hitImageHandle(viewport, x, y, box)).toBe(handle);
  });

  it('finds no handle on an image under one pixel wide', () => {
    expect(hitImageHandle(viewport, 50, 200, { ...box, widthM: 0.00005 })).toBeNull();
  });

  it.each<[ImageHandle, string]>([
    ['n', 'ns-resize'],
    ['s', 'ns-resize'],
    ['e', 'ew-resize'],
    ['w', 'ew-resize'],
    ['ne', 'nesw-resize'],
    ['sw', 'nesw-resize'],
    ['nw', 'nwse-resize'],
    ['se', 'nwse-resize'],
  ])('shows %s as %s', (handle, cursor) => {
    expect(imageHandleCursor(handle)).toBe(cursor);
  });
});

describe('resizing', () => {
  // The box is 10 mm × 5 mm at the origin: aspect 2.
  it.each<[string, ImageHandle, number, number, boolean, ReturnType<typeof inMm>]>([
    ['e moves the right edge only', 'e', 0.012, 0.05, false, { x: 0, y: 0, w: 12, h: 5 }],
    ['nw moves the left and top edges', 'nw', 0.002, 0.006, false, { x: 2, y: 0, w: 8, h: 6 }],
    ['e past the w edge collapses to 0.1 mm at the midpoint', 'e', -0.004, 0, false, null],
    ['s past the n edge collapses', 's', 0, 0.007, false, null],
    [
      'se with Shift keeps the ratio and the nw corner',
      'se',
      0.016,
      0.004,
      true,
      { x: 0, y: -3, w: 16, h: 8 },
    ],
    [
      'se with Shift takes the larger of the two sides',
      'se',
      0.002,
      -0.01,
      true,
      { x: 0, y: -10, w: 30, h: 15 },
    ],
    ['e with Shift stays centred vertically', 'e', 0.02, 0, true, { x: 0, y: -2.5, w: 20, h: 10 }],
    ['n with Shift stays centred horizontally', 'n', 0, 0.01, true, { x: -5, y: 0, w: 20, h: 10 }],
    ['w with Shift keeps the right edge', 'w', 0.005, 0, true, { x: 5, y: 1.25, w: 5, h: 2.5 }],
  ])('%s', (_, handle, x, y, keepAspect, expected) => {
    const result = inMm(resizeReferenceImage(handle, x, y, box, keepAspect));
    if (expected === null && result !== null) {
      // Crossed edges meet 0.1 mm apart, unless rounding leaves the box just under that.
      expect(Math.min(result.w, result.h)).toBeCloseTo(0.1, 9);
    } else {
      expect(result).toEqual(expected);
    }
  });

  it('gives no box when a side would be under 0.1 mm', () => {
    expect(resizeReferenceImage('e', 0.00005, 0, box, false)).toBeNull();
  });
});
