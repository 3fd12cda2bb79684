import { afterEach, describe, expect, it } from 'vitest';
import { readCanvasColors } from './canvas-colors';
import { canvasColorFromCss } from './css-color';

describe('canvasColorFromCss', () => {
  it.each([
    ['hex is used as it is', '#1a2B3c', '#1a2B3c'],
    ['rgb() is used as it is', 'rgb(1, 2, 3)', 'rgb(1, 2, 3)'],
    ['blanks around the value are trimmed', '  #ffffff ', '#ffffff'],
    ['an empty value becomes grey', '   ', '#888888'],
    ['white in hsl', 'hsl(0 0% 100%)', 'rgb(255, 255, 255)'],
    ['a blue in hsl', 'hsl(221.2 83.2% 53.3%)', 'rgb(37, 99, 235)'],
    ['a hue past 360 wraps', 'hsl(480 100% 50%)', 'rgb(0, 255, 0)'],
    ['oklch() is passed on', 'oklch(0.985 0 0)', 'oklch(0.985 0 0)'],
    ['comma-separated hsl is passed on', 'hsl(0, 0%, 100%)', 'hsl(0, 0%, 100%)'],
  ])('%s', (_name, value, expected) => {
    expect(canvasColorFromCss(value)).toBe(expected);
  });
});

describe('readCanvasColors', () => {
  const root = document.documentElement;
  afterEach(() => root.removeAttribute('style'));

  it('reads the theme variables of the root element', () => {
    root.style.setProperty('--background', 'hsl(0 0% 0%)');
    root.style.setProperty('--primary', '#2563eb');
    root.style.setProperty('--muted-foreground', 'oklch(0.5 0 0)');
    expect(readCanvasColors(true)).toEqual({
      background: 'rgb(0, 0, 0)',
      foreground: '#888888',
      border: '#888888',
      mutedForeground: 'oklch(0.5 0 0)',
      primary: '#2563eb',
      destructive: '#888888',
      isDark: true,
    });
  });
});
