import { describe, expect, it, vi } from 'vitest';
import { derived, derivedPerSetting } from './derived-cache';

describe('derived', () => {
  it('computes once per key object, and apart for an equal but other object', () => {
    const compute = vi.fn((list: readonly number[]) => list.length);
    const length = derived(compute);
    const list = [1, 2, 3];
    expect([length(list), length(list), length([1, 2, 3])]).toEqual([3, 3, 3]);
    expect(compute).toHaveBeenCalledTimes(2);
  });

  it('keeps false and zero', () => {
    const compute = vi.fn((list: readonly number[]) => list.length > 0);
    const nonEmpty = derived(compute);
    const empty: number[] = [];
    expect([nonEmpty(empty), nonEmpty(empty)]).toEqual([false, false]);
    expect(compute).toHaveBeenCalledTimes(1);
  });
});

describe('derivedPerSetting', () => {
  it('computes again for another setting and keeps only the last one', () => {
    const compute = vi.fn((list: readonly number[], factor: number) => list.map((n) => n * factor));
    const scaled = derivedPerSetting(compute);
    const list = [1, 2];
    const twice = scaled(list, 2);
    expect(scaled(list, 2)).toBe(twice);
    expect(scaled(list, 3)).toEqual([3, 6]);
    expect(scaled(list, 2)).not.toBe(twice);
    expect(compute).toHaveBeenCalledTimes(3);
  });

  it('compares settings as it is told', () => {
    const compute = vi.fn((list: readonly number[], at: { zoom: number }) => list.length * at.zoom);
    const scaled = derivedPerSetting(compute, (kept, asked) => kept.zoom === asked.zoom);
    const list = [1, 2];
    expect([scaled(list, { zoom: 2 }), scaled(list, { zoom: 2 })]).toEqual([4, 4]);
    expect(compute).toHaveBeenCalledTimes(1);
  });
});
