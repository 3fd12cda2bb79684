import { describe, expect, it } from 'vitest';
import { parseDecimal, parseMmInput, parseTypedNumber } from './number-input';

describe('parseDecimal', () => {
  it.each([
    ['12.5', 12.5],
    ['  -3  ', -3],
    ['+4.', 4],
    ['.5', 0.5],
    ['1e3', 1000],
    ['2.5E-2', 0.025],
    ['', 0],
    ['   ', 0],
  ])('reads %j as %s', (text, expected) => {
    expect(parseDecimal(text)).toBe(expected);
  });

  it.each(['0x10', '1e', 'abc', 'Infinity', '1,5', '.', '1 2', '--1', '1e+'])(
    'refuses %j',
    (text) => {
      expect(parseDecimal(text)).toBeNull();
    },
  );
});

describe('parseTypedNumber', () => {
  it.each([
    ['1,5', 1.5],
    [' -0,25 ', -0.25],
    ['1.5', 1.5],
    ['1e300', 1e300],
    ['', 0],
  ])('reads %j as %s', (text, expected) => {
    expect(parseTypedNumber(text)).toBe(expected);
  });

  it.each(['1e400', '-1e400', '1,000.5', '1,5,0', 'abc', 'Infinity', '1 W'])(
    'refuses %j',
    (text) => {
      expect(parseTypedNumber(text)).toBeNull();
    },
  );
});

describe('parseMmInput', () => {
  it.each([
    ['12.5', 12.5],
    ['12,5 mm', 12.5],
    ['12.5MM', 12.5],
    ['  3 mm  ', 3],
    ['mm', 0],
    ['-0.25', -0.25],
  ])('reads %j as %s mm', (text, expected) => {
    expect(parseMmInput(text)).toBe(expected);
  });

  it.each(['', '   ', '1,000.5', 'abc', '3 m', '0x10', '1e', '1e999', '5 mmmm'])(
    'refuses %j',
    (text) => {
      expect(parseMmInput(text)).toBeNull();
    },
  );
});
