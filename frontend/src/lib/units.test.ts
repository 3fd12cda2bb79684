import { describe, expect, it } from 'vitest';
import { celsiusToKelvin, kelvinToCelsius, mToMm, mmToM } from './units';

describe('unit conversions', () => {
  it.each([
    ['mmToM', mmToM(42.5), 0.0425],
    ['mToMm', mToMm(0.0425), 42.5],
    ['celsiusToKelvin', celsiusToKelvin(85), 358.15],
    ['kelvinToCelsius', kelvinToCelsius(273.15), 0],
  ])('%s', (_name, actual, expected) => {
    expect(actual).toBeCloseTo(expected, 12);
  });
});
