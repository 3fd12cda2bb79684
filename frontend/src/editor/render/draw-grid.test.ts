import { describe, expect, it } from 'vitest';
import { drawGrid, gridLineStep } from './draw-grid';
import { RecordingContext, type DrawCall } from './recording-context';
import { testColors, testDie, testGrid, testViewport } from './scene-fixtures';
import type { Viewport } from '../viewport/viewport';

function draw(viewport: Viewport, showGrid: boolean, isDark = false) {
  const recorder = new RecordingContext();
  drawGrid(recorder.asContext(), viewport, testDie, testGrid, showGrid, { ...testColors, isDark });
  return recorder.calls;
}

const atZoom = (zoom: number): Viewport => ({ ...testViewport, camera: { x: 0, y: 0, zoom } });
const lineCount = (call: DrawCall | undefined) =>
  call?.path.filter((step) => step.op === 'moveTo').length;

describe('gridLineStep', () => {
  it.each([
    ['cells of 1 px have no lines', 1, null],
    ['cells just under 1.5 px have no lines', 1.49, null],
    ['cells of 2 px show every second line', 2, 2],
    ['cells of 3.2 px show every second line', 3.2, 2],
    ['cells of 1.5 px show every fifth line', 1.5, 5],
    ['cells of 4 px show every line', 4, 1],
  ])('%s', (_name, px, expected) => {
    expect(gridLineStep(px)).toBe(expected);
  });
});

describe('drawGrid', () => {
  it('outlines the die in the foreground at 1.5 px even when the grid is hidden', () => {
    const calls = draw(testViewport, false);
    expect(calls).toHaveLength(1);
    expect(calls[0]).toMatchObject({
      op: 'strokeRect',
      args: [0, 0, 100, 100],
      style: { strokeStyle: testColors.foreground, lineWidth: 1.5 },
    });
  });

  it('draws every line on pixel centres at 1 px when cells are wide', () => {
    const [, lines] = draw(testViewport, true, true);
    expect(lineCount(lines)).toBe(22);
    expect(lines?.style).toMatchObject({ lineWidth: 1, globalAlpha: 0.38 });
    expect(lines?.path[2]?.args).toEqual([10.5, 0]);
  });

  it('thins the lines out and draws them heavier when cells are narrow', () => {
    // 1 mm cells at 2.5 px: every second line, 0..10 in steps of 2 on each axis.
    const [, lines] = draw(atZoom(0.25), true);
    expect(lineCount(lines)).toBe(12);
    expect(lines?.style).toMatchObject({ lineWidth: 1.25, globalAlpha: 0.45 });
  });

  it('draws no lines when cells are under 1.5 px', () => {
    expect(draw(atZoom(0.1), true)).toHaveLength(1);
  });
});
