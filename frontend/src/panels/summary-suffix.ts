import { formatPlainNumber } from '../lib/number-format';

/** "@85°C", with " ×" and the power preview factor when it is not 1. */
export function summarySuffix(previewTemperatureC: number, factor: number): string {
  const temperature = `@${formatPlainNumber(previewTemperatureC)}°C`;
  return factor === 1 ? temperature : `${temperature} ×${formatPlainNumber(factor)}`;
}
