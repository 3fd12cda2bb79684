import type { ScreenArea } from './changed-area';
import type { OutlinePlacement } from './outline-placement';
import { bandArea, bandEnd, totalWeight } from './repaint-bands';
import type { Scene } from './scene';

// A whole repaint slower than a frame is built in bands on a canvas of its own over several frames,
// while the region canvas keeps its last picture; the built picture is copied over once complete.

/** The time, in milliseconds, that a frame gives to drawing bands; the rest is the page's own. */
export const bandBudgetMs = 8;

// Each band has a cost of its own besides its rows': a picture is built in this many bands at most.
const mostBands = 12;

// The page's clock may count whole milliseconds only: a band measured at less counts as this.
const leastMeasuredMs = 1;

/** Whether a repaint moves outlines placed before or places every outline afresh, which costs more. */
export type RepaintKind = 'placedBefore' | 'placedAfresh';

/** What drawing costs per unit of row weight, in milliseconds, as last measured for each kind. */
export class RepaintCosts {
  private readonly msPerWeight = new Map<RepaintKind, number>();

  /** None before any repaint was measured; a repaint of the other kind stands in for one not yet. */
  rate(kind: RepaintKind): number | null {
    const other: RepaintKind = kind === 'placedBefore' ? 'placedAfresh' : 'placedBefore';
    return this.msPerWeight.get(kind) ?? this.msPerWeight.get(other) ?? null;
  }

  learn(kind: RepaintKind, msPerWeight: number): void {
    if (Number.isFinite(msPerWeight)) this.msPerWeight.set(kind, msPerWeight);
  }
}

/** The canvas a picture is built for. */
export interface BuildSize {
  width: number;
  height: number;
  devicePixelRatio: number;
}

/**
 * One picture being built from the top down: the inputs and scene it is drawn from, and the rows still
 * to draw. Each band is sized from the cost per weight of the band before, so that a fixed cost per
 * band or a wrong first guess evens out within a few frames.
 */
export class LayerBuild {
  private row = 0;
  private spent = 0;

  constructor(
    private drawnInputs: readonly unknown[],
    private drawnScene: Scene,
    readonly placement: OutlinePlacement | null,
    readonly kind: RepaintKind,
    private readonly weights: Float64Array,
    private msPerWeight: number,
    private readonly size: BuildSize,
  ) {}

  get inputs(): readonly unknown[] {
    return this.drawnInputs;
  }

  get scene(): Scene {
    return this.drawnScene;
  }

  /** Goes on with new inputs, once the rows drawn so far have been brought up to them. */
  carryOn(inputs: readonly unknown[], scene: Scene): void {
    this.drawnInputs = inputs;
    this.drawnScene = scene;
  }

  get complete(): boolean {
    return this.row >= this.weights.length;
  }

  /** The time spent drawing its bands so far, in milliseconds. */
  get spentMs(): number {
    return this.spent;
  }

  /** The cost per weight of the last band drawn. */
  get rate(): number {
    return this.msPerWeight;
  }

  /**
   * Draws this frame's bands: one sized to the budget, then more while at least half of the budget
   * is left. Gives the bands drawn.
   */
  drawBands(draw: (band: ScreenArea) => void, budgetMs: number, now: () => number): ScreenArea[] {
    const drawn: ScreenArea[] = [];
    const start = now();
    const rows = this.weights.length;
    const { width, height, devicePixelRatio } = this.size;
    while (!this.complete) {
      const left = budgetMs - (now() - start);
      if (drawn.length > 0 && left < budgetMs / 2) break;
      const fewestRows = Math.ceil(rows / mostBands);
      const end = Math.min(
        rows,
        Math.max(this.row + fewestRows, bandEnd(this.weights, this.row, left / this.msPerWeight)),
      );
      const band = bandArea(this.row, end, rows, devicePixelRatio, width, height);
      const before = now();
      draw(band);
      const took = Math.max(leastMeasuredMs, now() - before);
      this.msPerWeight = took / totalWeight(this.weights, this.row, end);
      this.row = end;
      drawn.push(band);
    }
    this.spent += now() - start;
    return drawn;
  }
}
