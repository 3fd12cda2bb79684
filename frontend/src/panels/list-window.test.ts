import { describe, expect, it } from 'vitest';
import { rowsInView, rowsWithin, scrollToShowRow } from './list-window';

describe('rowsWithin(rowsInView)', () => {
  it.each([
    // rows, list top, scroll top, view height, extra → first, end
    ['the top of a long list', 1000, 100, 0, 280, 2, 0, 9],
    ['a list scrolled into its middle', 1000, 100, 2900, 280, 2, 98, 112],
    ['a list scrolled past its end', 50, 0, 5000, 280, 2, 50, 50],
    ['a view taller than the list', 5, 0, 0, 1000, 2, 0, 5],
    ['a view that has no height yet', 1000, 0, 0, 0, 3, 0, 3],
  ])('%s', (_name, count, listTop, scrollTop, height, extra, first, end) => {
    expect(rowsWithin(rowsInView(28, listTop, scrollTop, height, extra), count)).toEqual({
      first,
      end,
    });
  });
});

describe('scrollToShowRow', () => {
  it.each([
    ['a row above the view comes to its top', 100, 200, 100],
    ['a row below the view comes to its bottom', 600, 200, 628 - 300],
    ['a shown row stays where it is', 300, 200, null],
    ['a row cut at the bottom moves only by the cut part', 480, 200, 508 - 300],
  ])('%s', (_name, rowTop, scrollTop, expected) => {
    expect(scrollToShowRow(rowTop, 28, scrollTop, 300)).toBe(expected);
  });
});
