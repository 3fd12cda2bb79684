import { beforeEach, describe, expect, it } from 'vitest';
import type { DieRegion } from '../../model/project';
import { useProjectStore } from '../../stores/project-store';
import { openProject, regions, roundedMm } from '../interaction/interaction-fixtures';
import { mmRect, testRegion } from '../render/scene-fixtures';
import { alignRegions, distributeRegions, type AlignMode } from './align-regions';
import { commitAlignedRegions } from './commit-aligned-regions';

const rect = (id: string, x0: number, y0: number, x1: number, y1: number, locked = false) =>
  testRegion({ id, locked, polygon: { vertices: mmRect(x0, y0, x1, y1) } });

/** Each moved region's box as [xMin, yMin, xMax, yMax] in millimetres. */
function boxes(moved: Map<string, DieRegion['polygon']['vertices']>) {
  return Object.fromEntries(
    [...moved].map(([id, vertices]) => {
      const points = roundedMm(vertices);
      const xs = points.map(([x]) => x);
      const ys = points.map(([, y]) => y);
      return [id, [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)]];
    }),
  );
}

/** A rectangle 1 mm wide centred at x = c mm. */
const centredAt = (id: string, c: number) => rect(id, c - 0.5, 0, c + 0.5, 1);

describe('alignRegions', () => {
  const pair = [rect('a', 2, 0, 4, 1), rect('b', 5, 3, 9, 5)];
  it.each<[AlignMode, Record<string, number[]>]>([
    ['left', { a: [2, 0, 4, 1], b: [2, 3, 6, 5] }],
    ['centerH', { a: [4.5, 0, 6.5, 1], b: [3.5, 3, 7.5, 5] }],
    ['right', { a: [7, 0, 9, 1], b: [5, 3, 9, 5] }],
    // Smallest y values lined up: the lower edges on screen.
    ['top', { a: [2, 0, 4, 1], b: [5, 0, 9, 2] }],
    ['centerV', { a: [2, 2, 4, 3], b: [5, 1.5, 9, 3.5] }],
    ['bottom', { a: [2, 4, 4, 5], b: [5, 3, 9, 5] }],
  ])('%s', (mode, expected) => {
    expect(boxes(alignRegions(pair, mode))).toEqual(expected);
  });

  it('returns the region that does not move with its vertices as they are', () => {
    const aligned = alignRegions(pair, 'left');
    expect(aligned.get('a')).toEqual(pair[0]?.polygon.vertices);
  });

  it('leaves locked regions out of the group box and out of the result', () => {
    const withLocked = [...pair, rect('l', 0, 0, 1, 1, true)];
    expect(boxes(alignRegions(withLocked, 'left'))).toEqual({ a: [2, 0, 4, 1], b: [2, 3, 6, 5] });
    expect(alignRegions([pair[0] as DieRegion, rect('l', 0, 0, 1, 1, true)], 'left').size).toBe(0);
  });
});

describe('distributeRegions', () => {
  it.each([
    ['three', [0, 1, 10], { m1: 5 }],
    ['four', [0, 1, 2, 9], { m1: 3, m2: 6 }],
  ])('spaces %s centres evenly between the outer two', (_count, centres, expected) => {
    const names = ['first', ...centres.slice(1, -1).map((_, k) => `m${k + 1}`), 'last'];
    const moved = distributeRegions(
      centres.map((c, k) => centredAt(names[k] as string, c)),
      'horizontal',
    );
    const centreMm = (vertices: DieRegion['polygon']['vertices']) =>
      (roundedMm(vertices)[0]?.[0] ?? NaN) + 0.5;
    expect(Object.fromEntries([...moved].map(([id, v]) => [id, centreMm(v)]))).toEqual(expected);
  });

  it('keeps equal centres in project order and moves along y for the vertical axis', () => {
    const stack = [
      rect('top', 0, 9, 1, 11),
      rect('b', 0, 0, 1, 2),
      rect('c', 2, 0, 3, 2),
      rect('d', 0, 2, 1, 4),
    ];
    // b and c share their centre: b stays first, c is second in line.
    expect(boxes(distributeRegions(stack, 'vertical'))).toEqual({
      c: [2, 3, 3, 5],
      d: [0, 6, 1, 8],
    });
  });

  it('needs three unlocked regions', () => {
    const three = [centredAt('a', 0), centredAt('b', 1), rect('l', 9, 0, 10, 1, true)];
    expect(distributeRegions(three, 'horizontal').size).toBe(0);
  });
});

describe('commitAlignedRegions', () => {
  beforeEach(() =>
    openProject([rect('a', 2, 0, 4, 1), rect('b', 5, 3, 9, 5), rect('c', 0, 0, 1, 1)]),
  );

  it('replaces the selected regions vertices in one step, skipping lists that are no outline', () => {
    const [a, b] = regions() as [DieRegion, DieRegion];
    const aligned = alignRegions([a, b], 'left');
    aligned.set('a', mmRect(0, 0, 1, 1).slice(0, 2));
    commitAlignedRegions(aligned, [a, b]);
    expect(roundedMm(regions()[0]?.polygon.vertices ?? [])).toEqual(roundedMm(a.polygon.vertices));
    expect(boxes(new Map([['b', regions()[1]?.polygon.vertices ?? []]]))).toEqual({
      b: [2, 3, 6, 5],
    });
    expect(useProjectStore.getState().lastCommitLabel).toBe('align-regions');
  });

  it('commits nothing for an empty result', () => {
    const before = useProjectStore.getState().project;
    commitAlignedRegions(new Map(), regions());
    expect(useProjectStore.getState().project).toBe(before);
  });
});
