import { describe, expect, it } from 'vitest';
import { normalizeHexColor } from './hex-color';
import { paletteColor, regionColorForIndex, sequentialColor } from './palettes';
import {
  darkenedFillColor,
  goalCrossColor,
  regionOutlineColor,
  themeFillColor,
  wireframeStrokeColor,
} from './theme-colors';

describe('palette colours', () => {
  it.each([
    ['the first colour', paletteColor('google', 0), '#4285F4'],
    ['an index past the end wraps', paletteColor('google', 6), '#4285F4'],
    ['a negative index counts from the end', paletteColor('google', -1), '#46BDC6'],
    ['a longer palette', paletteColor('pastel', 9), '#9FC5E8'],
    ['the region colour defaults to google', regionColorForIndex(1), '#EA4335'],
    ['the region colour of another palette', regionColorForIndex(1, 'bold'), '#D93025'],
  ])('%s', (_name, actual, expected) => {
    expect(actual).toBe(expected);
  });
});

describe('sequentialColor', () => {
  it.each([
    ['the first stop as stored', 0, '#FFFFFF'],
    ['below the range clamps to the first stop', -1, '#FFFFFF'],
    ['the last stop as stored', 1, '#F8696B'],
    ['above the range clamps to the last stop', 7, '#F8696B'],
    ['the middle stop in lower case', 0.5, '#f8cbad'],
    ['halfway between the first two stops, halves rounded up', 0.125, '#fef2eb'],
  ])('%s', (_name, t, expected) => {
    expect(sequentialColor('red', t)).toBe(expected);
  });
});

describe('normalizeHexColor', () => {
  it.each([
    ['  1a2b3c  ', '#1A2B3C'],
    ['#abcdef', '#ABCDEF'],
    ['12345', null],
    ['#1234567', null],
    ['#12345g', null],
    ['', null],
  ])('%j gives %s', (text, expected) => {
    expect(normalizeHexColor(text)).toBe(expected);
  });
});

describe('theme colours', () => {
  it.each([
    ['dark brightens by a quarter', themeFillColor('#808080', true), '#a0a0a0'],
    ['dark caps at white', themeFillColor('#FFFFFF', true), '#ffffff'],
    ['light leaves the colour as given', themeFillColor('#4285F4', false), '#4285F4'],
    ['light darkens white', darkenedFillColor('#FFFFFF', false), '#a6a6a6'],
    ['dark darkens white less', darkenedFillColor('#FFFFFF', true), '#e6e6e6'],
    [
      'outline in wireframe mode is the wireframe stroke',
      regionOutlineColor('#4285F4', true, 'wireframe'),
      wireframeStrokeColor(true),
    ],
    [
      'outline otherwise is the darkened fill',
      regionOutlineColor('#FFFFFF', false, 'power'),
      '#a6a6a6',
    ],
    ['wireframe stroke on light', wireframeStrokeColor(false), 'rgba(175, 135, 95, 0.58)'],
    ['goal cross on dark', goalCrossColor(true), 'rgba(210, 175, 130, 0.85)'],
    ['goal cross on light', goalCrossColor(false), 'rgba(145, 105, 70, 0.72)'],
  ])('%s', (_name, actual, expected) => {
    expect(actual).toBe(expected);
  });
});
