/**
 * Wraps an asynchronous operation so that a call made while one is under way joins it instead of starting
 * another: a quick second key press or click would otherwise repeat a creation from the same input.
 */
export function singleFlight<A extends unknown[]>(
  run: (...args: A) => Promise<void>,
): (...args: A) => Promise<void> {
  let pending: Promise<void> | null = null;
  return (...args) => {
    if (pending) return pending;
    pending = run(...args).finally(() => {
      pending = null;
    });
    return pending;
  };
}
