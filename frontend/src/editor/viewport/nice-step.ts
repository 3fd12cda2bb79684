/** The next of 1, 2 or 5 times a power of ten at or above v; 1 for v up to 1. */
export function niceStep(v: number): number {
  if (v <= 1) return 1;
  const power = 10 ** Math.floor(Math.log10(v));
  const mantissa = v / power;
  if (mantissa <= 1) return power;
  if (mantissa <= 2) return 2 * power;
  if (mantissa <= 5) return 5 * power;
  return 10 * power;
}
