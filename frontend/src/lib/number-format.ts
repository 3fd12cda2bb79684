import { mToMm } from './units';

const squareMillimetresPerSquareMetre = 1_000_000;

/**
 * Fixed decimals with the trailing zeros (and a bare point) removed. Rounds the binary value as
 * `toFixed` does, so 1.0005 (stored just below the half) gives "1" while -0.0625 gives "-0.063".
 */
export function formatTrimmedFixed(value: number, decimals: number): string {
  if (value === 0) return '0';
  const fixed = value.toFixed(decimals);
  if (!fixed.includes('.')) return fixed;
  return fixed.replace(/0+$/, '').replace(/\.$/, '');
}

/** The shortest decimal text that reads back as the same double. */
export function formatPlainNumber(value: number): string {
  return String(value);
}

export function formatMm(mm: number): string {
  return formatTrimmedFixed(mm, 6);
}

export function formatMetresAsMm(m: number): string {
  return formatMm(mToMm(m));
}

export function formatWatts(w: number): string {
  return formatTrimmedFixed(w, 3);
}

export function formatAreaMm2(m2: number): string {
  return formatTrimmedFixed(m2 * squareMillimetresPerSquareMetre, 3);
}

export function formatPowerDensity(wPerM2: number): string {
  return formatTrimmedFixed(wPerM2 / squareMillimetresPerSquareMetre, 3);
}

export function formatPercent(fraction: number): string {
  return `${Math.round(fraction * 100)}%`;
}
