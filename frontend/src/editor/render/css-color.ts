const missingColor = '#888888';
const hslPattern =
  /^hsl\(\s*([+-]?(?:\d+\.?\d*|\.\d+))\s+([+-]?(?:\d+\.?\d*|\.\d+))%\s+([+-]?(?:\d+\.?\d*|\.\d+))%\s*\)$/;

function hslToRgb(hue: number, saturation: number, lightness: number): [number, number, number] {
  const s = Math.min(1, Math.max(0, saturation / 100));
  const l = Math.min(1, Math.max(0, lightness / 100));
  const chroma = (1 - Math.abs(2 * l - 1)) * s;
  const h = (((hue % 360) + 360) % 360) / 60;
  const x = chroma * (1 - Math.abs((h % 2) - 1));
  const sectors: [number, number, number][] = [
    [chroma, x, 0],
    [x, chroma, 0],
    [0, chroma, x],
    [0, x, chroma],
    [x, 0, chroma],
    [chroma, 0, x],
  ];
  const [r, g, b] = sectors[Math.min(5, Math.floor(h))] as [number, number, number];
  const m = l - chroma / 2;
  return [r, g, b].map((channel) => Math.round((channel + m) * 255)) as [number, number, number];
}

/**
 * A theme variable's value as a colour the canvas accepts: hex and rgb() as they are, hsl(H S% L%)
 * converted to rgb(), anything else (oklch() and the like) passed on; an empty value is grey.
 */
export function canvasColorFromCss(value: string): string {
  const text = value.trim();
  if (text === '') return missingColor;
  if (text.startsWith('#') || text.startsWith('rgb')) return text;
  const hsl = hslPattern.exec(text);
  if (!hsl) return text;
  const [r, g, b] = hslToRgb(Number(hsl[1]), Number(hsl[2]), Number(hsl[3]));
  return `rgb(${r}, ${g}, ${b})`;
}
