import { describe, expect, it } from 'vitest';
import type { Die, GridDefinition } from '../../model/project';
import { cellAt, snapToGrid } from './grid-lookup';

const die: Die = {
  name: 'Die',
  lengthXM: 0.01,
  widthYM: 0.005,
  thicknessZM: 0.0008,
  originXM: 0,
  originYM: 0,
};
const grid: GridDefinition = {
  longestEdgeCount: 10,
  nx: 10,
  ny: 5,
  cellSizeXM: 0.001,
  cellSizeYM: 0.001,
  snapEnabled: true,
};

describe('snapToGrid', () => {
  it('snaps to the lattice anchored at the die origin', () => {
    const shifted = { ...die, originXM: 0.001, originYM: 0.001 };
    const node = snapToGrid(0.0014, 0.0026, shifted, grid);
    expect(node.xM).toBeCloseTo(0.001, 15);
    expect(node.yM).toBeCloseTo(0.003, 15);
  });

  it('continues the lattice outside the die and rounds halves upward', () => {
    const node = snapToGrid(-0.0025, 0.0125, die, grid);
    expect(node.xM).toBeCloseTo(-0.002, 15);
    expect(node.yM).toBeCloseTo(0.013, 15);
  });

  it('leaves a coordinate alone along an axis without a positive cell size', () => {
    expect(snapToGrid(0.0014, 0.0026, die, { ...grid, cellSizeXM: 0 })).toEqual({
      xM: 0.0014,
      yM: 0.003,
    });
  });
});

describe('cellAt', () => {
  it.each([
    ['the origin', 0, 0, [0, 0]],
    ['a point inside', 0.0035, 0.0021, [3, 2]],
    ['the far x edge', 0.01, 0.001, null],
    ['the far y edge', 0.001, 0.005, null],
    ['left of the origin', -1e-9, 0.001, null],
    ['below the origin', 0.001, -1e-9, null],
  ])('%s', (_name, x, y, expected) => {
    expect(cellAt(x, y, die, grid)).toEqual(expected);
  });
});
