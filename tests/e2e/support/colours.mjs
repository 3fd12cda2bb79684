// Colours as the page's computed style gives them, and their contrast as the accessibility guidelines
// measure it.

const number = String.raw`(-?[\d.]+(?:e-?\d+)?)(%?)`;
const rgbPattern = new RegExp(
  String.raw`^rgba?\(${number},? ${number},? ${number}(?:,? /? ?${number})?\)$`,
);
const oklchPattern = new RegExp(
  String.raw`^oklch\(${number} ${number} ${number}(?: / ${number})?\)$`,
);

const value = (digits, percent, whole = 1) => Number(digits) * (percent ? whole / 100 : 1);
const toByte = (linear) => {
  const c = Math.min(1, Math.max(0, linear));
  return Math.round(255 * (c <= 0.0031308 ? 12.92 * c : 1.055 * c ** (1 / 2.4) - 0.055));
};

// OKLCH to sRGB bytes through OKLab and linear sRGB.
function fromOklch(lightness, chroma, hueDegrees) {
  const a = chroma * Math.cos((hueDegrees * Math.PI) / 180);
  const b = chroma * Math.sin((hueDegrees * Math.PI) / 180);
  const l = (lightness + 0.3963377774 * a + 0.2158037573 * b) ** 3;
  const m = (lightness - 0.1055613458 * a - 0.0638541728 * b) ** 3;
  const s = (lightness - 0.0894841775 * a - 1.291485548 * b) ** 3;
  return [
    4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
    -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
    -0.0041960863 * l - 0.7034186147 * m + 1.707614701 * s,
  ].map(toByte);
}

// A computed CSS colour ("rgb(…)", "rgba(…)" or "oklch(…)") as sRGB bytes [r, g, b], laid over
// `backdrop` (bytes) by its transparency.
export function srgbOf(colour, backdrop = [255, 255, 255]) {
  let rgb;
  let alpha = 1;
  const rgbMatch = rgbPattern.exec(colour);
  const oklchMatch = oklchPattern.exec(colour);
  if (rgbMatch) {
    rgb = [0, 1, 2].map((k) => value(rgbMatch[2 * k + 1], rgbMatch[2 * k + 2], 255));
    if (rgbMatch[7] !== undefined) alpha = value(rgbMatch[7], rgbMatch[8]);
  } else if (oklchMatch) {
    rgb = fromOklch(
      value(oklchMatch[1], oklchMatch[2]),
      value(oklchMatch[3], oklchMatch[4], 0.4),
      Number(oklchMatch[5]),
    );
    if (oklchMatch[7] !== undefined) alpha = value(oklchMatch[7], oklchMatch[8]);
  } else {
    throw new Error(`the colour "${colour}" is in a form these tests do not read`);
  }
  return rgb.map((channel, k) => Math.round(alpha * channel + (1 - alpha) * backdrop[k]));
}

function relativeLuminance([r, g, b]) {
  const linear = (channel) => {
    const c = channel / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The contrast ratio of two sRGB colours, from 1 (the same) to 21 (black on white).
export function contrastRatio(a, b) {
  const [high, low] = [relativeLuminance(a), relativeLuminance(b)].sort((x, y) => y - x);
  return (high + 0.05) / (low + 0.05);
}
