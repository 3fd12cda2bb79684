import type { DisplayMode } from '../model/display-mode';
import { hexChannels, toHexColor } from './hex-color';

function scaleChannels(color: string, factor: number): string {
  return toHexColor(hexChannels(color).map((channel) => channel * factor));
}

/** Fill colours are brightened on the dark theme and left as they are on the light one. */
export function themeFillColor(color: string, dark: boolean): string {
  return dark ? scaleChannels(color, 1.25) : color;
}

export function darkenedFillColor(color: string, dark: boolean): string {
  return scaleChannels(color, dark ? 0.9 : 0.65);
}

export function wireframeStrokeColor(dark: boolean): string {
  return dark ? 'rgba(210, 175, 130, 0.72)' : 'rgba(175, 135, 95, 0.58)';
}

export function regionOutlineColor(fillColor: string, dark: boolean, mode: DisplayMode): string {
  return mode === 'wireframe' ? wireframeStrokeColor(dark) : darkenedFillColor(fillColor, dark);
}

export function goalCrossColor(dark: boolean): string {
  return dark ? 'rgba(210, 175, 130, 0.85)' : 'rgba(145, 105, 70, 0.72)';
}
