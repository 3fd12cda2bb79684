import { describe, expect, it } from 'vitest';
import { mmRect, testRegion } from '../editor/render/scene-fixtures';
import { fallbackDefaultProject } from '../model/default-project';
import {
  keepsDieShape,
  keepsRegionShape,
  type BoundsKey,
  type DieSizeKey,
} from './region-geometry';

// 8.5 mm wide and 5 mm high, from (1, 2) mm; the far one lies 1e9 m out.
const near = testRegion({ id: 'a', polygon: { vertices: mmRect(1, 2, 9.5, 7) } });
const far = testRegion({ id: 'b', polygon: { vertices: mmRect(1e12, 2, 1e12 + 8.5, 7) } });

describe('keepsRegionShape', () => {
  it.each<[string, typeof near, BoundsKey, number, boolean]>([
    ['a move across the die', near, 'x', 21.25, true],
    ['a move to a negative corner', near, 'y', -40, true],
    ['a resize', near, 'width', 3, true],
    ['a move so far that the width is lost', near, 'x', 1e300, false],
    ['a move so far that the height is lost', near, 'y', 1e30, false],
    ['a move far enough to round the width', near, 'x', 1e13, false],
    ['a resize of a region so far out that the new width is lost', far, 'width', 0.001, false],
    ['a move of the far region back to the die', far, 'x', 0, true],
  ])('%s: %s', (_, region, key, valueMm, kept) => {
    expect(keepsRegionShape(region, key, valueMm)).toBe(kept);
  });
});

describe('keepsDieShape', () => {
  const die = fallbackDefaultProject().die;
  it.each<[string, number, DieSizeKey, number, boolean]>([
    ['a length from the origin', 0, 'lengthXM', 12.5, true],
    ['a tiny length from the origin', 0, 'lengthXM', 1e-12, true],
    ['a length lost beside an origin far out', 1e9, 'lengthXM', 0.001, false],
    ['a width lost beside an origin far out', 1e9, 'widthYM', 0.001, false],
    ['a thickness, which has no origin', 1e9, 'thicknessZM', 0.001, true],
  ])('%s', (_, originM, key, valueMm, kept) => {
    const placed = { ...die, originXM: originM, originYM: originM };
    expect(keepsDieShape(placed, key, valueMm)).toBe(kept);
  });
});
