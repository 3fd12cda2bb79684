import { describe, expect, it } from 'vitest';
import type { Point2D } from '../../model/project';
import { edgeKey } from './edge-key';
import { ownEdgeMarks } from './own-edges';
import { edgeNumberLimit, outlineEdgeNumbers } from './region-shape-cache';

/** A reproducible stream of numbers in [0, 1). */
function randomStream(seed: number): () => number {
  let state = seed;
  return () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
}

// Points of a 4 x 4 lattice 1 mm apart, some moved by less than the keys' last decimal (the same key)
// and some by more (another key), so that outlines share edges in both directions and nearly.
const nudges = [0, 0, 0, 4e-13, -4e-13, 6e-13, 1e-12];

function randomOutline(next: () => number): Point2D[] {
  const count = 3 + Math.floor(next() * 6);
  const pick = (n: number) => Math.floor(next() * n);
  const coordinate = () => pick(4) / 1000 + (nudges[pick(nudges.length)] as number);
  const outline = Array.from({ length: count }, () => ({ xM: coordinate(), yM: coordinate() }));
  return next() < 0.5 ? outline : outline.reverse();
}

/** The text rule: an unselected outline strokes every edge whose key no earlier one stroked. */
function marksByKeys(outlines: readonly Point2D[][], selected: readonly boolean[]) {
  const stroked = new Set<string>();
  return outlines.map((vertices, index) => {
    if (selected[index]) return null;
    return Uint8Array.from(vertices, (vertex, k) => {
      const key = edgeKey(vertex, vertices[(k + 1) % vertices.length] as Point2D);
      if (stroked.has(key)) return 0;
      stroked.add(key);
      return 1;
    });
  });
}

describe('the edges each outline strokes itself', () => {
  const cases = Array.from({ length: 12 }, (_, seed) => {
    const next = randomStream(seed + 1);
    const outlines = Array.from({ length: 20 }, () => randomOutline(next));
    // Some outlines appear twice, the second time as a copy of the list or run backwards.
    outlines.push(outlines[3] as Point2D[], [...(outlines[5] as Point2D[])].reverse());
    const selected = outlines.map(() => next() < 0.15);
    return [`random outlines ${seed + 1}`, outlines, selected] as const;
  });

  it.each(cases)(
    '%s: numbered edges give the decisions of the edge keys',
    (_, outlines, selected) => {
      const numbers = outlines.map((vertices, index) =>
        selected[index] ? null : outlineEdgeNumbers(vertices),
      );
      const expected = marksByKeys(outlines, selected);
      expect(ownEdgeMarks(numbers, edgeNumberLimit())).toEqual(expected);
      // The cases share edges, in both directions, and leave some to stroke.
      const flat = expected.flatMap((marks) => (marks ? [...marks] : []));
      expect(flat).toContain(0);
      expect(flat).toContain(1);
    },
  );

  it('takes points equal to the keys’ last decimal as one and points beyond it as two', () => {
    const square = (nudge: number): Point2D[] => [
      { xM: 0, yM: 0 },
      { xM: 0.001 + nudge, yM: 0 },
      { xM: 0.001 + nudge, yM: 0.001 },
      { xM: 0, yM: 0.001 },
    ];
    // The second square runs the other way round, so a shared edge is met in the opposite direction.
    const marks = (nudge: number) =>
      ownEdgeMarks(
        [outlineEdgeNumbers(square(0)), outlineEdgeNumbers([...square(nudge)].reverse())],
        edgeNumberLimit(),
      )[1];
    expect(Array.from(marks(4e-13) ?? [])).toEqual([0, 0, 0, 0]);
    expect(Array.from(marks(1e-12) ?? [])).toEqual([1, 1, 1, 0]);
  });
});
