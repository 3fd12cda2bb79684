export type Channels = [number, number, number];

/** The three channels of a "#RRGGBB" colour. */
export function hexChannels(color: string): Channels {
  return [1, 3, 5].map((start) => parseInt(color.slice(start, start + 2), 16)) as Channels;
}

/** "#rrggbb" in lower case; each channel rounded (halves upward) and clamped to 0..255. */
export function toHexColor(channels: readonly number[]): string {
  const hex = channels.map((channel) =>
    Math.min(255, Math.max(0, Math.round(channel)))
      .toString(16)
      .padStart(2, '0'),
  );
  return `#${hex.join('')}`;
}

/** The text as "#RRGGBB" when it is six hexadecimal digits (with or without "#"), else null. */
export function normalizeHexColor(text: string): string | null {
  const match = /^#?([0-9a-fA-F]{6})$/.exec(text.trim());
  return match ? `#${(match[1] as string).toUpperCase()}` : null;
}

/** Drawn and shown in place of a region colour that is not "#rrggbb"; the stored text stays. */
export const neutralRegionColor = '#888888';

/** The region colour as it is drawn: the stored "#rrggbb", or the neutral grey for any other text. */
export function regionDisplayColor(color: string): string {
  return /^#[0-9a-fA-F]{6}$/.test(color) ? color : neutralRegionColor;
}
