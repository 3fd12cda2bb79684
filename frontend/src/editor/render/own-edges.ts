/**
 * Which edges each outline strokes itself, the outlines taken in draw order: every edge whose number
 * no earlier outline's stroked edge had. A selected outline (none in the list) strokes its whole path
 * and hands no edge on. `numberLimit` is above every edge number.
 */
export function ownEdgeMarks(
  edgeNumbers: readonly (Int32Array | null)[],
  numberLimit: number,
): (Uint8Array | null)[] {
  const stroked = new Uint8Array(numberLimit);
  return edgeNumbers.map((numbers) => {
    if (!numbers) return null;
    const marks = new Uint8Array(numbers.length);
    for (let k = 0; k < numbers.length; k++) {
      const n = numbers[k] as number;
      if (stroked[n]) continue;
      stroked[n] = 1;
      marks[k] = 1;
    }
    return marks;
  });
}

/** True when b to c carries on straight in the direction of a to b. */
function carriesOn(ax: number, ay: number, bx: number, by: number, cx: number, cy: number) {
  const [ux, uy, vx, vy] = [bx - ax, by - ay, cx - bx, cy - by];
  return ux * vy === uy * vx && ux * vx + uy * vy > 0;
}

/**
 * Adds the marked edges of the closed outline (x and y of vertex k at 2k and 2k + 1) to the path, and
 * tells whether it added any. Marked edges that carry on in a straight line from one vertex to the
 * next become one segment and edges of no length are left out: with butt caps that strokes the same
 * pixels as the edges one by one, in far fewer pieces.
 */
export function traceOwnEdges(path: CanvasPath, points: Float64Array, marks: Uint8Array): boolean {
  const count = marks.length;
  let any = false;
  // The open run goes from (startX, startY) to vertex `end`.
  let end = -1;
  let [startX, startY] = [0, 0];
  const endRun = () => {
    if (end < 0) return;
    path.moveTo(startX, startY);
    path.lineTo(points[2 * end] as number, points[2 * end + 1] as number);
    any = true;
    end = -1;
  };
  for (let k = 0; k < count; k++) {
    if (!marks[k]) {
      endRun();
      continue;
    }
    const next = (k + 1) % count;
    const fromX = points[2 * k] as number;
    const fromY = points[2 * k + 1] as number;
    const toX = points[2 * next] as number;
    const toY = points[2 * next + 1] as number;
    if (fromX === toX && fromY === toY) continue;
    if (end === k && carriesOn(startX, startY, fromX, fromY, toX, toY)) {
      end = next;
      continue;
    }
    endRun();
    [startX, startY, end] = [fromX, fromY, next];
  }
  endRun();
  return any;
}
