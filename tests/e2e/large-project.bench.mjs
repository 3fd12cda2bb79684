// A large power map opened through File > Open on the real program: the page's own time for a full
// redraw, for a redraw on a pointer move and for one step of a region drag, each the median over many
// frames. The figures are printed, not judged. Run it on its own: tests/e2e/run-benchmark.sh <binary>.
import assert from "node:assert/strict";
import { mkdir, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";

import { artifactsDir, makeHome, startApp } from "./support/app.mjs";
import {
  dieMm,
  openProject,
  region,
  saveProject,
} from "./support/projects.mjs";

const columns = 100;
const rows = 50;
const sideSegments = 10;

// 100 x 50 tiles of 40 vertices over a 50 mm die. Neighbours share their zigzag boundaries, so every
// inner edge is shared by two regions; the die's own edges stay straight.
function tiledRegions() {
  const w = dieMm / 1000 / columns;
  const h = dieMm / 1000 / rows;
  const wiggle = (k, edge, inner, amplitude) =>
    edge || !inner ? 0 : k % 2 ? amplitude : -amplitude;
  // The boundary between columns c - 1 and c, from row r upward: its 9 inner points.
  const vertical = (c, r) =>
    Array.from({ length: sideSegments - 1 }, (_, i) => ({
      xM: c * w + wiggle(i + 1, c === 0 || c === columns, true, 0.05 * w),
      yM: r * h + ((i + 1) * h) / sideSegments,
    }));
  const horizontal = (c, r) =>
    Array.from({ length: sideSegments - 1 }, (_, i) => ({
      xM: c * w + ((i + 1) * w) / sideSegments,
      yM: r * h + wiggle(i + 1, r === 0 || r === rows, true, 0.05 * h),
    }));
  const regions = [];
  for (let r = 0; r < rows; r++) {
    for (let c = 0; c < columns; c++) {
      const corner = (x, y) => ({ xM: x * w, yM: y * h });
      const vertices = [
        corner(c, r),
        ...horizontal(c, r),
        corner(c + 1, r),
        ...vertical(c + 1, r),
        corner(c + 1, r + 1),
        ...horizontal(c, r + 1).reverse(),
        corner(c, r + 1),
        ...vertical(c, r).reverse(),
      ];
      regions.push(region(regions.length, vertices));
    }
  }
  return regions;
}

// Times every animation-frame callback of the page from now on.
const timeFrames = `
  if (!window.__frameTimes) {
    const request = window.requestAnimationFrame.bind(window);
    window.__frameTimes = [];
    window.requestAnimationFrame = (callback) =>
      request((stamp) => {
        const start = performance.now();
        callback(stamp);
        window.__frameTimes.push({ stamp, ms: performance.now() - start });
      });
  }`;

// Runs `steps` in the page, one a frame; each gives the time of its own synchronous work and of the
// tasks it queued (for a drag: the commit, the store's listeners and React's rendering), then the
// frame's callbacks are added. The median of the sums is the result.
const measureSteps = `
  const [kind, count, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
  ${timeFrames}
  const canvas = document.querySelector('[data-testid=die-canvas-overlay]');
  const rect = canvas.getBoundingClientRect();
  const centre = { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
  const mouse = (type, x, y, buttons = 0) =>
    canvas.dispatchEvent(new MouseEvent(type, { bubbles: true, clientX: x, clientY: y, button: 0, buttons }));
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  const afterTasks = () =>
    new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(null);
    });
  const step = {
    full: (k) =>
      canvas.dispatchEvent(
        new WheelEvent('wheel', { bubbles: true, cancelable: true, clientX: centre.x, clientY: centre.y, deltaY: k % 2 ? 100 : -100 }),
      ),
    move: (k) => mouse('mousemove', centre.x + 40 * Math.cos(k / 3), centre.y + 40 * Math.sin(k / 3)),
    drag: (k) => mouse('mousemove', centre.x + (k % 20) * 3, centre.y + (k % 7), 1),
  }[kind];
  (async () => {
    if (kind === 'drag') {
      // A press and release select the region under the centre; the second press grabs it.
      mouse('mousedown', centre.x, centre.y, 1);
      mouse('mouseup', centre.x, centre.y);
      await nextFrame();
      mouse('mousedown', centre.x, centre.y, 1);
    }
    await nextFrame();
    const sums = [];
    for (let k = 0; k < count; k++) {
      const start = performance.now();
      step(k);
      await Promise.resolve();
      await afterTasks();
      const own = performance.now() - start;
      const seen = window.__frameTimes.length;
      await nextFrame();
      const frame = window.__frameTimes.slice(seen).reduce((sum, entry) => sum + entry.ms, 0);
      sums.push(own + frame);
    }
    if (kind === 'drag') mouse('mouseup', centre.x, centre.y);
    sums.sort((a, b) => a - b);
    done({ median: sums[Math.floor(sums.length / 2)], max: sums.at(-1), count: sums.length });
  })().catch((error) => done({ error: String(error) }));`;

describe("a large power map", () => {
  let app;
  let home;
  before(async () => {
    home = await makeHome();
    app = await startApp({ home });
  });
  after(async () => app?.stop());

  it(
    "prints the page time of a full redraw, a pointer-move redraw and a drag step",
    { timeout: 600_000 },
    async (t) => {
      const path = join(home, "large.vorelith.json");
      const regions = tiledRegions();
      await saveProject(path, "Large die", regions, 1000);
      await openProject(app, path, regions.length);
      await app.screenshot("large-project");

      // Slow frames must not end a script before its figures are in.
      await app.driver.manage().setTimeouts({ script: 300_000 });
      const figures = {};
      for (const [kind, count] of [
        ["full", 21],
        ["move", 41],
        ["drag", 21],
      ]) {
        const result = await app.driver.executeAsyncScript(
          measureSteps,
          kind,
          count,
        );
        assert.equal(result.error, undefined, result.error);
        figures[kind] = result;
      }
      const vertexCount = regions.reduce(
        (sum, r) => sum + r.polygon.vertices.length,
        0,
      );
      const lines = [
        `large project: ${regions.length} regions, ${vertexCount} vertices, 1000 x 1000 grid, fit zoom`,
        `full redraw: median ${figures.full.median.toFixed(1)} ms (max ${figures.full.max.toFixed(1)}, aim 16) over ${figures.full.count} frames`,
        `pointer-move redraw: median ${figures.move.median.toFixed(1)} ms (max ${figures.move.max.toFixed(1)}, aim 4) over ${figures.move.count} frames`,
        `drag step page work: median ${figures.drag.median.toFixed(1)} ms (max ${figures.drag.max.toFixed(1)}, aim 30) over ${figures.drag.count} steps`,
      ];
      for (const line of lines) t.diagnostic(line);
      await mkdir(artifactsDir, { recursive: true });
      await writeFile(
        join(artifactsDir, "large-project-figures.txt"),
        `${lines.join("\n")}\n`,
      );
    },
  );
});
