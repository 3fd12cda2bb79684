import type { MetricsResult } from '../model/project';

/**
 * A read-out's value: the back end writes a number that is not finite as null, and the page's own
 * arithmetic may overflow to an infinity. Null stays null through the page's arithmetic, where plain
 * arithmetic would read it as 0.
 */
export type ReadoutValue = number | null;

export function scaleReadout(value: ReadoutValue, factor: number): ReadoutValue {
  return value === null ? null : value * factor;
}

/** The sum of the values; null when any of them is null. */
export function sumReadouts(values: Iterable<ReadoutValue>): ReadoutValue {
  let sum = 0;
  for (const value of values) {
    if (value === null) return null;
    sum += value;
  }
  return sum;
}

/** The covered share of the grid; a fraction the back end could not give (of no cells) is not a number. */
export function coverageFraction(metrics: MetricsResult): number {
  return metrics.coverage.coverageFraction ?? NaN;
}
