// Reports the colour of the page's background to the shell whenever the theme changes, so that the window
// can show it at the next start before the page paints. Runs in the shell's own script world.
(() => {
  'use strict';

  const channel = window.webkit.messageHandlers.background;
  // The computed colour may be written in any colour space; the canvas turns it into bytes.
  const canvas = document.createElement('canvas');
  canvas.width = 1;
  canvas.height = 1;
  const context = canvas.getContext('2d', { willReadFrequently: true });
  const hex = (value) => value.toString(16).padStart(2, '0');
  let reported = null;

  function report() {
    if (!document.body) return;
    context.clearRect(0, 0, 1, 1);
    // A colour the canvas cannot read leaves this transparent one in place.
    context.fillStyle = 'rgba(0, 0, 0, 0)';
    context.fillStyle = getComputedStyle(document.body).backgroundColor;
    context.fillRect(0, 0, 1, 1);
    const [red, green, blue, alpha] = context.getImageData(0, 0, 1, 1).data;
    // A background that is not opaque is not what the window shows.
    if (alpha !== 255) return;
    const text = `#${hex(red)}${hex(green)}${hex(blue)}`;
    if (text === reported) return;
    reported = text;
    channel.postMessage(text);
  }

  new MutationObserver(report).observe(document.documentElement, {
    attributes: true,
    attributeFilter: ['class', 'style'],
  });
  report();
})();
