import { formatMm, formatPlainNumber, formatWatts } from '../lib/number-format';
import type { ReadoutValue } from '../lib/readout-values';

/** The leakage read-out, with the preview factor appended when it is not 1. */
export function leakageText(
  leakageW: ReadoutValue,
  previewTemperatureC: number,
  factor: number,
): string {
  const suffix = factor === 1 ? '' : ` ×${formatPlainNumber(factor)}`;
  return `${formatWatts(leakageW)} W Leak @${formatPlainNumber(previewTemperatureC)}°C${suffix}`;
}

export function cursorText(cursorMm: { x: number; y: number } | null): string {
  return cursorMm ? `x=${formatMm(cursorMm.x)} y=${formatMm(cursorMm.y)} mm` : '—';
}

export function selectionText(count: number, selectedPowerW: ReadoutValue): string {
  return count === 0 ? '0 selected' : `${count} selected · ${formatWatts(selectedPowerW)} W`;
}

export function zoomText(zoom: number): string {
  return `${Math.round(zoom * 100)}%`;
}
