import { describe, expect, it } from 'vitest';
import { niceStep } from './nice-step';

describe('niceStep', () => {
  it.each([
    [0.3, 1],
    [1, 1],
    [1.7, 2],
    [3, 5],
    [7, 10],
    [12, 20],
    [48, 50],
    [100, 100],
    [250, 500],
  ])('%s gives %s', (v, expected) => {
    expect(niceStep(v)).toBe(expected);
  });
});
