import { describe, expect, it } from 'vitest';
import {
  formatAreaMm2,
  formatMetresAsMm,
  formatMm,
  formatPercent,
  formatPlainNumber,
  formatPowerDensity,
  formatTrimmedFixed,
  formatWatts,
  unshownNumberTip,
} from './number-format';

describe('trimmed fixed decimals', () => {
  it.each([
    ['exact zero', 0, 3, '0'],
    ['negative zero', -0, 3, '0'],
    ['whole number keeps its digits', 1200, 3, '1200'],
    ['trailing zeros removed', 0.25, 3, '0.25'],
    ['rounds below the last decimal to zero', 0.0004, 3, '0'],
    ['a negative that rounds to zero keeps its sign', -0.0004, 3, '-0'],
    ['1.0005 is stored below the half and rounds down', 1.0005, 3, '1'],
    ['an exact half rounds away from zero', 0.0625, 3, '0.063'],
    ['an exact negative half rounds away from zero', -0.0625, 3, '-0.063'],
    ['six decimals', 12.3456789, 6, '12.345679'],
  ])('%s', (_name, value, decimals, expected) => {
    expect(formatTrimmedFixed(value, decimals)).toBe(expected);
  });
});

describe('read-out formats', () => {
  it.each([
    ['formatMm of 12.5', formatMm(12.5), '12.5'],
    ['formatMm of 10', formatMm(10), '10'],
    ['formatMm below a micrometre', formatMm(0.0000004), '0'],
    ['formatMetresAsMm of 0.0425 m', formatMetresAsMm(0.0425), '42.5'],
    ['formatWatts of 1200', formatWatts(1200), '1200'],
    ['formatWatts of -0.0004', formatWatts(-0.0004), '-0'],
    ['formatAreaMm2 of 1.5e-5 m²', formatAreaMm2(1.5e-5), '15'],
    ['formatPowerDensity of 2.5 W/mm²', formatPowerDensity(2_500_000), '2.5'],
    ['formatPercent of a half', formatPercent(0.5), '50%'],
    ['formatPercent rounds halves upward', formatPercent(0.125), '13%'],
    ['formatPercent of one', formatPercent(1), '100%'],
  ])('%s', (_name, actual, expected) => {
    expect(actual).toBe(expected);
  });
});

describe('values that overflow or reach the exponent form', () => {
  it.each([
    ['1e21 W keeps its exponent', formatWatts(1e21), '1e+21'],
    [
      'an exponent ending in zeros keeps them',
      formatWatts(5.2964792253217927e300),
      '5.2964792253217927e+300',
    ],
    ['a negative exponent form keeps its sign', formatWatts(-2.5e30), '-2.5e+30'],
    [
      'just below 1e21 is written in decimals',
      formatWatts(999999999999999900000),
      '999999999999999868928',
    ],
    ['a length of 1e300 mm keeps its exponent', formatMm(1e300), '1e+300'],
    ['an area beyond 1e21 mm²', formatAreaMm2(3e20), '3e+26'],
    ['a null power (not finite in the back end)', formatWatts(null), 'overflow'],
    ['an infinite power', formatWatts(Infinity), 'overflow'],
    ['a negative infinite power', formatWatts(-Infinity), 'overflow'],
    ['a power that is not a number', formatWatts(NaN), '—'],
    ['an area that overflows once in mm²', formatAreaMm2(1e303), 'overflow'],
    ['a null density', formatPowerDensity(null), 'overflow'],
    ['a null coverage', formatPercent(null), 'overflow'],
    ['a coverage that is not a number', formatPercent(NaN), '—'],
  ])('%s', (_name, actual, expected) => {
    expect(actual).toBe(expected);
  });

  it('explains the sign in a tooltip, and only for values shown as a sign', () => {
    expect(unshownNumberTip(null)).toMatch(/^Overflow: /);
    expect(unshownNumberTip(-Infinity)).toMatch(/^Overflow: /);
    expect(unshownNumberTip(NaN)).toBe('The value is not a number and cannot be shown');
    for (const shown of [0, 1e308, -2.5, undefined])
      expect(unshownNumberTip(shown)).toBeUndefined();
  });
});

describe('formatPlainNumber', () => {
  it.each([
    [85, '85'],
    [0.8, '0.8'],
    [300 - 273.15, '26.850000000000023'],
    [-2.5, '-2.5'],
    [1e21, '1e+21'],
    [5e-7, '5e-7'],
    [0.000001, '0.000001'],
  ])('%s is written %s', (value, expected) => {
    expect(formatPlainNumber(value)).toBe(expected);
  });
});
