import { grownBox, type Box } from '../../lib/box';
import type { DrawSteps } from './draw-steps';
import type { RegionLayerInputs } from './layer-inputs';
import type { OutlinePlacement } from './outline-placement';
import type { Scene } from './scene';

// A whole repaint slower than a frame is built on a canvas of its own over several frames, step by
// step in the order of a repaint at once, while the region canvas keeps its last picture; the built
// picture is copied over once complete.

/** The time, in milliseconds, that a frame gives to building a picture; the rest is the page's own. */
export const buildBudgetMs = 12;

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

/**
 * One picture being built: the inputs and scene it is drawn from, the steps still to draw, and the
 * area that changed since it began, as in a drag, which is repainted once the steps are done.
 */
export class LayerBuild {
  private spent = 0;
  private done = false;
  private changed: Box | null = null;

  constructor(
    private drawnInputs: RegionLayerInputs,
    private drawnScene: Scene,
    readonly placement: OutlinePlacement | null,
    readonly kind: RepaintKind,
    /** The weight of the whole repaint, which its cost is learnt per. */
    readonly weight: number,
    private readonly steps: DrawSteps,
  ) {}

  get inputs(): RegionLayerInputs {
    return this.drawnInputs;
  }

  /** The scene of the last inputs: the one the steps began with, or the one it carried on with. */
  get scene(): Scene {
    return this.drawnScene;
  }

  /** Goes on with new inputs, which differ from the old ones within `area` alone. */
  carryOn(inputs: RegionLayerInputs, scene: Scene, area: Box): void {
    this.drawnInputs = inputs;
    this.drawnScene = scene;
    this.changed = grownBox(this.changed, area);
  }

  get complete(): boolean {
    return this.done;
  }

  /** The area to repaint with the last scene once the steps are done, if any. */
  get changedArea(): Box | null {
    return this.changed;
  }

  /** The time spent drawing so far, in milliseconds. */
  get spentMs(): number {
    return this.spent;
  }

  /** Draws steps until the budget is spent or the picture is complete; at least one step a frame. */
  drawFor(budgetMs: number, now: () => number): void {
    const start = now();
    do {
      this.done = this.steps.next().done === true;
    } while (!this.done && now() - start < budgetMs);
    this.spent += now() - start;
  }
}
