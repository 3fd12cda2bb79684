import type { DisplayMode } from '../../model/display-mode';

/** The display modes in menu order. */
export const displayModes: readonly DisplayMode[] = [
  'default',
  'wireframe',
  'power',
  'powerDensity',
  'leakageModel',
];

export const displayModeLabels: Record<DisplayMode, string> = {
  default: 'Default',
  wireframe: 'Wireframe',
  power: 'Power',
  powerDensity: 'Power Density',
  leakageModel: 'Leakage Model',
};
