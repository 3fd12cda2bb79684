import { describe, expect, it } from 'vitest';
import { compareRegionPriority, drawOrder, pickOrder } from './region-order';

const regions = [
  { priority: 2, name: 'B' },
  { priority: 1, name: 'Region_10' },
  { priority: 1, name: 'Region_2' },
];

describe('region priority order', () => {
  it('picks the smallest priority number first, equal ones in natural name order', () => {
    expect(pickOrder(regions).map((r) => r.name)).toEqual(['Region_2', 'Region_10', 'B']);
  });

  it('draws the smallest priority number last', () => {
    expect(drawOrder(regions).map((r) => r.name)).toEqual(['B', 'Region_10', 'Region_2']);
  });

  it('orders negative priorities before positive ones and leaves the input alone', () => {
    const input = [...regions, { priority: -3, name: 'Z' }];
    expect(pickOrder(input)[0]?.name).toBe('Z');
    expect(input[0]?.name).toBe('B');
    expect(compareRegionPriority({ priority: 1, name: 'a' }, { priority: 1, name: 'a' })).toBe(0);
  });
});
