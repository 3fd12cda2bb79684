import { scaleReadout, type ReadoutValue } from './readout-values';
import { mToMm } from './units';

const squareMillimetresPerSquareMetre = 1_000_000;

// `toFixed` writes magnitudes from here on in exponent form, whose digits are not decimals to trim.
const exponentFormFrom = 1e21;

const overflowText = 'overflow';
const notANumberText = '—';

const isShown = (value: ReadoutValue): value is number => value !== null && Number.isFinite(value);

// The sign shown in place of a value that is not a finite number: null and the infinities overflowed.
const unshownText = (value: ReadoutValue) =>
  value !== null && Number.isNaN(value) ? notANumberText : overflowText;

/** Why a read-out shows a sign instead of digits (its tooltip); undefined for a value that is shown. */
export function unshownNumberTip(value: ReadoutValue | undefined): string | undefined {
  if (value === undefined || isShown(value)) return undefined;
  return unshownText(value) === overflowText
    ? 'Overflow: the value is beyond the largest number that can be computed (about 1.8e308)'
    : 'The value is not a number and cannot be shown';
}

/**
 * Fixed decimals with the trailing zeros (and a bare point) removed. Rounds the binary value as
 * `toFixed` does, so 1.0005 (stored just below the half) gives "1" while -0.0625 gives "-0.063".
 * Magnitudes of 1e21 and more, which have no decimals to show, keep their shortest exponent form.
 */
export function formatTrimmedFixed(value: ReadoutValue, decimals: number): string {
  if (!isShown(value)) return unshownText(value);
  if (value === 0) return '0';
  if (Math.abs(value) >= exponentFormFrom) return formatPlainNumber(value);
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

export function formatWatts(w: ReadoutValue): string {
  return formatTrimmedFixed(w, 3);
}

export function formatAreaMm2(m2: ReadoutValue): string {
  return formatTrimmedFixed(scaleReadout(m2, squareMillimetresPerSquareMetre), 3);
}

export function formatPowerDensity(wPerM2: ReadoutValue): string {
  return formatTrimmedFixed(wPerM2 === null ? null : wPerM2 / squareMillimetresPerSquareMetre, 3);
}

export function formatPercent(fraction: ReadoutValue): string {
  if (!isShown(fraction)) return unshownText(fraction);
  return `${Math.round(fraction * 100)}%`;
}
