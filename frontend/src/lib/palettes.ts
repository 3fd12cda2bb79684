import { hexChannels, toHexColor } from './hex-color';

export const discretePalettes = {
  google: {
    label: 'Google',
    colors: ['#4285F4', '#EA4335', '#FBBC04', '#34A853', '#FF6D01', '#46BDC6'],
  },
  pastel: {
    label: 'Pastel',
    colors: [
      '#8DA6F9',
      '#F4A6A0',
      '#FFD966',
      '#93C47D',
      '#D5A6BD',
      '#76D7EA',
      '#F6B26B',
      '#B6D7A8',
      '#E06666',
      '#9FC5E8',
    ],
  },
  bold: {
    label: 'Bold',
    colors: [
      '#1A73E8',
      '#D93025',
      '#F9AB00',
      '#188038',
      '#9334E6',
      '#12B5CB',
      '#E37400',
      '#34A853',
      '#C5221F',
      '#185ABC',
    ],
  },
} as const satisfies Record<string, { label: string; colors: readonly string[] }>;

export type DiscretePaletteKey = keyof typeof discretePalettes;
export const discretePaletteKeys: readonly DiscretePaletteKey[] = ['google', 'pastel', 'bold'];
export const defaultDiscretePalette: DiscretePaletteKey = 'google';

export const sequentialPalettes = {
  green: { label: 'Green', stops: ['#FFFFFF', '#E2EFDA', '#C6E0B4', '#A9D08E', '#63BE7B'] },
  yellow: { label: 'Yellow', stops: ['#FFFFFF', '#FFF2CC', '#FFE699', '#FFD966', '#FFC000'] },
  red: { label: 'Red', stops: ['#FFFFFF', '#FCE4D6', '#F8CBAD', '#F4B084', '#F8696B'] },
  lightGreen: {
    label: 'Light green',
    stops: ['#FFFFFF', '#F1F8E9', '#DCEDC8', '#C5E1A5', '#AED581'],
  },
  lightYellow: {
    label: 'Light yellow',
    stops: ['#FFFFFF', '#FFFDE7', '#FFF9C4', '#FFF59D', '#FFF176'],
  },
  lightRed: { label: 'Light red', stops: ['#FFFFFF', '#FFEBEE', '#FFCDD2', '#EF9A9A', '#E57373'] },
  redGreen: {
    label: 'Red / green',
    stops: ['#F8696B', '#F4A582', '#FFEB9C', '#B7D8A8', '#63BE7B'],
  },
  greenYellowRed: {
    label: 'Green / yellow / red',
    stops: ['#63BE7B', '#B7D8A8', '#FFEB9C', '#F4A582', '#F8696B'],
  },
  redWhiteGreen: {
    label: 'Red / white / green',
    stops: ['#F8696B', '#F4B084', '#FFFFFF', '#A9D08E', '#63BE7B'],
  },
} as const satisfies Record<string, { label: string; stops: readonly string[] }>;

export type SequentialPaletteKey = keyof typeof sequentialPalettes;
export const sequentialPaletteKeys: readonly SequentialPaletteKey[] = [
  'green',
  'yellow',
  'red',
  'lightGreen',
  'lightYellow',
  'lightRed',
  'redGreen',
  'greenYellowRed',
  'redWhiteGreen',
];

/** Region colours of the program's earlier colour list, in lower case. */
export const legacyRegionColors: readonly string[] = [
  '#4f8ef7',
  '#f74f8e',
  '#4ff78e',
  '#f7a84f',
  '#8e4ff7',
  '#f74f4f',
  '#4ff7f7',
  '#a8f74f',
  '#f74fa8',
  '#4fa8f7',
  '#f7f74f',
  '#7a4ff7',
];

/** The palette's colour at the index, wrapping around; negative indexes count back from the end. */
export function paletteColor(key: DiscretePaletteKey, index: number): string {
  const colors: readonly string[] = discretePalettes[key].colors;
  const wrapped = ((index % colors.length) + colors.length) % colors.length;
  return colors[wrapped] as string;
}

/** The colour of the region at this position of the region list. */
export function regionColorForIndex(
  index: number,
  key: DiscretePaletteKey = defaultDiscretePalette,
): string {
  return paletteColor(key, index);
}

/** The colour at position t (clamped to 0..1) of a sequential scale, mixed between its two nearest stops. */
export function sequentialColor(key: SequentialPaletteKey, t: number): string {
  const stops: readonly string[] = sequentialPalettes[key].stops;
  const last = stops.length - 1;
  const clamped = t > 0 ? Math.min(t, 1) : 0;
  if (clamped === 0) return stops[0] as string;
  if (clamped === 1) return stops[last] as string;
  const position = clamped * last;
  const lower = Math.floor(position);
  const upper = Math.min(lower + 1, last);
  const fraction = position - lower;
  const from = hexChannels(stops[lower] as string);
  const to = hexChannels(stops[upper] as string);
  return toHexColor(from.map((channel, i) => channel + ((to[i] as number) - channel) * fraction));
}
