import { describe, expect, it } from 'vitest';
import { mmRect, testDie, testGrid, testRegion, testViewport } from '../render/scene-fixtures';
import { mm, roundedMm } from './interaction-fixtures';
import { createSnapTargets } from './snap-targets';
import { orthoConstrain, snapRegionMove } from './snapping';

describe('orthoConstrain', () => {
  it.each([
    ['keeps the horizontal step when it is longer', mm(4, 3.5), [4, 3]],
    ['keeps the vertical step when it is longer', mm(1.5, 6), [1, 6]],
    ['keeps the horizontal step on a tie', mm(3, 5), [3, 3]],
  ])('%s', (_name, p, expected) => {
    expect(roundedMm([orthoConstrain(mm(1, 3), p, true)])).toEqual([expected]);
  });
});

describe('snapRegionMove', () => {
  const square = mmRect(1, 1, 3, 3);
  const options = (others: ReturnType<typeof testRegion>[]) => ({
    viewport: testViewport,
    die: testDie,
    grid: testGrid,
    snapEnabled: true,
    targets: createSnapTargets(others, 0.0008),
  });
  const moveBy = (dxMm: number, dyMm: number, others: ReturnType<typeof testRegion>[]) => {
    const d = snapRegionMove(square, mm(2, 2), mm(2 + dxMm, 2 + dyMm), options(others));
    return [Math.round(d.dx * 1e6) / 1e3, Math.round(d.dy * 1e6) / 1e3];
  };

  it('snaps the closest pair of vertices, hidden and locked regions included', () => {
    const far = testRegion({
      id: 'far',
      polygon: { vertices: [mm(5.5, 1.05), mm(9, 1), mm(9, 2)] },
    });
    const near = testRegion({
      id: 'near',
      visible: false,
      locked: true,
      polygon: { vertices: [mm(5.25, 1.12), mm(9, 5), mm(9, 6)] },
    });
    // Vertex (3, 1) moved by (2.2, 0.1) lies 0.06 mm from the hidden region's vertex.
    expect(moveBy(2.2, 0.1, [far, near])).toEqual([2.25, 0.12]);
  });

  it('falls back to the grid beyond the snap radius, and to the raw step without snapping', () => {
    const far = testRegion({
      id: 'far',
      polygon: { vertices: [mm(6.2, 1.1), mm(9, 9), mm(9, 8)] },
    });
    expect(moveBy(2.2, 0.1, [far])).toEqual([2, 0]);
    const d = snapRegionMove(square, mm(2, 2), mm(4.2, 2.1), {
      ...options([far]),
      snapEnabled: false,
    });
    expect(roundedMm([{ xM: d.dx, yM: d.dy }])).toEqual([[2.2, 0.1]]);
  });
});
