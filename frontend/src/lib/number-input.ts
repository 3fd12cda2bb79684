const decimalPattern = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

/**
 * Reads a decimal number: optional sign, digits with an optional point, an optional exponent, blanks around
 * ignored; a blank text reads as 0. Anything else (hex, "Infinity", a bare exponent) is not a number: null.
 */
export function parseDecimal(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === '') return 0;
  return decimalPattern.test(trimmed) ? Number(trimmed) : null;
}

/**
 * A number typed into a field, its decimal point written as a point or a comma ("1,5"); a blank text
 * reads as 0. Null for any other text and for a number too large to hold ("1e400").
 */
export function parseTypedNumber(text: string): number | null {
  const value = parseDecimal(text.replaceAll(',', '.'));
  return value !== null && Number.isFinite(value) ? value : null;
}

/** A length typed in millimetres ("12,5 mm", "12.5MM"), or null when it is not a finite number. */
export function parseMmInput(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  return parseTypedNumber(trimmed.replace(/mm$/i, ''));
}
