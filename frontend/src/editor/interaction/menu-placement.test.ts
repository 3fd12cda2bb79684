import { describe, expect, it } from 'vitest';
import { placeInsideWindow } from './menu-placement';

describe('placeInsideWindow', () => {
  const menu = { width: 160, height: 120 };
  const window = { width: 1100, height: 700 };
  it.each([
    ['a menu with room to spare stays at the pointer', 300, 200, 300, 200],
    ['a menu near the right edge moves left', 1050, 200, 1100 - 160 - 4, 200],
    ['a menu near the bottom edge moves up', 300, 690, 300, 700 - 120 - 4],
    ['a menu in the bottom-right corner moves both ways', 1099, 699, 936, 576],
  ])('%s', (_name, x, y, left, top) => {
    expect(placeInsideWindow(x, y, menu, window)).toEqual({ left, top });
  });

  it('keeps the top-left corner in the window when the menu is larger than the window', () => {
    expect(placeInsideWindow(50, 50, { width: 2000, height: 900 }, window)).toEqual({
      left: 4,
      top: 4,
    });
  });
});
