import { describe, expect, it } from 'vitest';
import { cachedDrawOrder, compareRegionPriority, drawOrder, pickOrder } from './region-order';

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

describe('cachedDrawOrder after a list is replaced', () => {
  const ranked = (id: string, priority: number, name: string) => ({ id, priority, name });
  const before = [
    ranked('a', 3, 'A'),
    ranked('b', 1, 'B'),
    ranked('c', 3, 'A'),
    ranked('d', 2, 'D'),
    ranked('e', 1, 'B2'),
  ];
  const cases: [string, (list: typeof before) => typeof before][] = [
    [
      'regions replaced in place by equal-ranked ones',
      (list) => list.map((r, k) => (k % 2 ? { ...r } : r)),
    ],
    [
      'a region whose priority changed',
      (list) => list.map((r, k) => (k === 1 ? { ...r, priority: 9 } : r)),
    ],
    [
      'a region whose name changed',
      (list) => list.map((r, k) => (k === 0 ? { ...r, name: 'Z' } : r)),
    ],
    ['a region removed', (list) => list.slice(1)],
    ['the regions reordered', (list) => [...list].reverse()],
    [
      'two equal-ranked regions swapped',
      (list) => list.map((r, k) => list[k === 0 ? 2 : k === 2 ? 0 : k] ?? r),
    ],
  ];

  it.each(cases)('equals a fresh draw order for %s', (_, change) => {
    cachedDrawOrder(before);
    const after = change(before);
    expect(cachedDrawOrder(after)).toEqual(drawOrder(after));
    expect(cachedDrawOrder(after).every((r, k) => r === drawOrder(after)[k])).toBe(true);
  });
});
