import { describe, expect, it } from 'vitest';
import { drawVertexHandles } from './draw-vertex-handles';
import { RecordingContext } from './recording-context';
import { mmRect, testColors, testViewport } from './scene-fixtures';

function draw(valid: boolean, showEdgeMidpoints: boolean, zoom = 1) {
  const recorder = new RecordingContext();
  drawVertexHandles(
    recorder.asContext(),
    { ...testViewport, camera: { x: 0, y: 0, zoom } },
    { vertices: mmRect(0, 0, 5, 5), valid, selectedVertexIndex: 2, showEdgeMidpoints },
    testColors,
  );
  return recorder.calls;
}

describe('drawVertexHandles', () => {
  it('dots the edge midpoints before the vertex handles', () => {
    const calls = draw(true, true);
    const midpoints = calls.slice(0, 4);
    expect(midpoints.map((call) => call.style.fillStyle)).toEqual(
      Array(4).fill(testColors.mutedForeground),
    );
    expect(midpoints[0]?.path[0]?.args.slice(0, 3)).toEqual([25, 100, 0.55 * 6]);
    expect(calls).toHaveLength(4 + 8);
  });

  it('rings each vertex in primary and the selected one larger in the foreground', () => {
    const calls = draw(true, false, 4);
    const strokes = calls.filter((call) => call.op === 'stroke');
    // The handle radius is at least 4 px when zoomed in.
    expect(strokes.map((call) => call.path[0]?.args[2])).toEqual([4, 4, 5, 4]);
    expect(strokes[0]?.style).toMatchObject({ strokeStyle: testColors.primary, lineWidth: 1.5 });
    expect(strokes[2]?.style).toMatchObject({ strokeStyle: testColors.foreground, lineWidth: 2 });
    expect(calls.find((call) => call.op === 'fill')?.style.fillStyle).toBe(testColors.background);
  });

  it('fills and rings the handles in the destructive colour while the outline is invalid', () => {
    const calls = draw(false, false);
    expect(calls[0]?.style.fillStyle).toBe(testColors.destructive);
    expect(calls[1]?.style.strokeStyle).toBe(testColors.destructive);
  });
});
