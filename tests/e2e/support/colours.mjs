// Colours as the page paints them, and their contrast as the accessibility guidelines measure it.

// The sRGB values [r, g, b] (0 to 255) that the page paints for each CSS colour text, read back from a
// canvas so that any colour syntax of the style sheet counts (oklch, transparency over `backdrop`).
export function paintedColours(app, colours, backdrop = 'rgb(255, 255, 255)') {
  return app.driver.executeScript(
    `const context = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
     return arguments[0].map((colour) => {
       context.fillStyle = arguments[1];
       context.fillRect(0, 0, 1, 1);
       context.fillStyle = colour;
       context.fillRect(0, 0, 1, 1);
       return [...context.getImageData(0, 0, 1, 1).data.slice(0, 3)];
     });`,
    colours,
    backdrop,
  );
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
