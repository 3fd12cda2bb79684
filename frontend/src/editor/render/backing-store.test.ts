import { describe, expect, it } from 'vitest';
import { backingStoreSize } from './backing-store';

describe('backingStoreSize', () => {
  it.each([
    ['a plain screen', 300, 200, 1, { width: 300, height: 200, ratio: 1 }],
    ['a fractional ratio rounds halves up', 301, 200, 1.5, { width: 452, height: 300, ratio: 1.5 }],
    ['no ratio reported', 300, 200, undefined, { width: 300, height: 200, ratio: 1 }],
    ['a collapsed canvas keeps one pixel', 0, 0, 2, { width: 1, height: 1, ratio: 2 }],
  ])('%s', (_name, width, height, ratio, expected) => {
    expect(backingStoreSize(width, height, ratio)).toEqual(expected);
  });
});
