/** Drawing done step by step: each step draws a little, in the order of the drawing done at once. */
export type DrawSteps = Generator<void, void, undefined>;

/** Draws every step at once. */
export function drawAll(steps: DrawSteps): void {
  while (!steps.next().done) {
    // Each step draws as it is taken.
  }
}
