// A large power map opened through File > Open on the real program: the page's own time for a full
// redraw (a zoom that rests, a labels toggle), for a grid toggle, for a pan step, for a zoom step,
// for a redraw on a pointer move and for one step of a region drag, each the median over many frames;
// the longest and the median canvas frame while a whole repaint is built over several frames, and how
// long until its picture is exact. The figures are printed, not judged; scripts/test.sh runs it
// through tests/e2e/run-benchmark.sh.
import assert from "node:assert/strict";
import { appendFile, mkdir, writeFile } from "node:fs/promises";
import { cpus, loadavg } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";

import { Button } from "selenium-webdriver";

import { artifactsDir, makeHome, sleep, startApp } from "./support/app.mjs";
import {
  frameGapsOf,
  longestGapBetween,
  startFrameRecorder,
  summary,
} from "./support/frame-gaps.mjs";
import { dismissToasts, runCommandById } from "./support/page.mjs";
import {
  openProject,
  saveProject,
  tiledColumns,
  tiledRegions,
} from "./support/projects.mjs";
import {
  findWindow,
  pageWheel,
  waitForWindowTitled,
  xdotool,
} from "./support/x11.mjs";

// The measuring runs in the page and is read back by short polls, so that no single driver call has
// to outlast a slow phase. Each phase stops after `count` steps or once `budgetMs` has passed (with
// at least `minSteps` steps), whichever comes first.
const startPhase = `
  const [kind, count, budgetMs, minSteps] = arguments;
  const state = (window.__benchPhase = { done: false, steps: 0, error: null, result: null });
  if (!window.__benchErrors) {
    window.__benchErrors = [];
    window.addEventListener('error', (e) => window.__benchErrors.push(String(e.message) + ' ' + (e.error && e.error.stack)));
  }
  const timings = window.__vorelithTimings;
  const canvas = document.querySelector('[data-testid=die-canvas-overlay]');
  const regionCanvas = document.querySelector('[data-testid=die-canvas-regions]');
  const rect = canvas.getBoundingClientRect();
  const centre = { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
  const mouse = (type, x, y, button, buttons) =>
    canvas.dispatchEvent(new MouseEvent(type, { bubbles: true, clientX: x, clientY: y, button, buttons }));
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  const channel = new MessageChannel();
  const nextTask = () =>
    new Promise((resolve) => {
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(null);
    });
  const pause = () => new Promise((resolve) => setTimeout(resolve, 40));
  // A whole repaint slower than a frame is built over several frames, a zoom's once the wheel rests:
  // these steps wait for the exact picture.
  const waitsForExact = kind === 'restingZoom' || kind === 'redraw' || kind === 'select';
  const untilExact = async (start) => {
    while (regionCanvas.dataset.picture !== 'exact') {
      if (performance.now() - start > 10000) throw new Error('the region layer did not become exact');
      await nextFrame();
    }
    return performance.now() - start;
  };
  const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
  };
  const summary = (values) => ({ median: median(values), max: Math.max(...values), count: values.length });

  // The page's own work for a step: the handlers with the store commits and React's rendering, which
  // follows the stores at once, up to the next task; then the canvas frame that the step asked for.
  const pageWork = async (step) => {
    const framesBefore = timings.read('canvas-frame').length;
    const start = performance.now();
    step();
    await nextTask();
    const own = performance.now() - start;
    await nextFrame();
    await nextTask();
    const frames = timings.read('canvas-frame').slice(framesBefore);
    return own + frames.reduce((sum, ms) => sum + ms, 0);
  };

  const steps = {
    // A pan at fit zoom by a few whole pixels each way in turn: the region layer is drawn again from
    // the outlines placed before the pan, moved.
    pan: {
      begin: () => mouse('mousedown', centre.x, centre.y, 1, 4),
      step: (k) => mouse('mousemove', centre.x + 4 * (k % 5), centre.y - 3 * (k % 4), 1, 4),
      end: () => mouse('mouseup', centre.x, centre.y, 1, 0),
    },
    // A wheel step in and out again about the centre: the region layer is shown scaled while the wheel
    // turns, and drawn afresh once it rests.
    zoom: {
      begin: () => {},
      step: (k) =>
        canvas.dispatchEvent(
          new WheelEvent('wheel', { bubbles: true, cancelable: true, clientX: centre.x, clientY: centre.y, deltaY: k % 2 ? 100 : -100 }),
        ),
      end: () => {},
    },
    // A wheel step, then a rest: the region layer is drawn afresh for the new zoom.
    restingZoom: {
      begin: () => {},
      step: (k) =>
        canvas.dispatchEvent(
          new WheelEvent('wheel', { bubbles: true, cancelable: true, clientX: centre.x, clientY: centre.y, deltaY: k % 2 ? 100 : -100 }),
        ),
      end: () => {},
    },
    // The labels turned on or off: the region layer is drawn afresh at the same zoom.
    redraw: {
      begin: () => {},
      step: () => window.__vorelithRunCommand('view.toggleLabels'),
      end: () => {},
    },
    // The grid turned on or off: only the grid layer over the regions is drawn again.
    grid: {
      begin: () => {},
      step: () => window.__vorelithRunCommand('view.toggleGrid'),
      end: () => {},
    },
    move: {
      begin: () => {},
      step: (k) => mouse('mousemove', centre.x + 40 * Math.cos(k / 3), centre.y + 40 * Math.sin(k / 3), 0, 0),
      end: () => {},
    },
    // A click on a region, then on one three columns to the right, in turn: the selection moves.
    select: {
      begin: () => {},
      step: (k) => {
        const x = centre.x + (k % 2) * 3 * (rect.width / 100);
        mouse('mousedown', x, centre.y, 0, 1);
        mouse('mouseup', x, centre.y, 0, 0);
      },
      end: () => {},
    },
    // A press and release select the region under the centre; the second press grabs it.
    drag: {
      begin: async () => {
        mouse('mousedown', centre.x, centre.y, 0, 1);
        mouse('mouseup', centre.x, centre.y, 0, 0);
        await nextFrame();
        mouse('mousedown', centre.x, centre.y, 0, 1);
      },
      step: (k) => mouse('mousemove', centre.x + (k % 20) * 3, centre.y + (k % 7), 0, 1),
      end: () => mouse('mouseup', centre.x, centre.y, 0, 0),
    },
  }[kind];

  (async () => {
    await steps.begin();
    await nextFrame();
    await nextTask();
    timings.clear();
    // The time between animation frames, which also holds the web view's own drawing and compositing
    // that no page timing sees.
    const intervals = [];
    let watching = true;
    let lastFrameAt = null;
    const watchFrame = (at) => {
      if (lastFrameAt !== null) intervals.push(at - lastFrameAt);
      lastFrameAt = at;
      if (watching) requestAnimationFrame(watchFrame);
    };
    requestAnimationFrame(watchFrame);
    const work = [];
    const exactAfter = [];
    const began = performance.now();
    while (work.length < count && (work.length < minSteps || performance.now() - began < budgetMs)) {
      const start = performance.now();
      work.push(await pageWork(() => steps.step(work.length)));
      if (waitsForExact) exactAfter.push(await untilExact(start));
      state.steps = work.length;
      // A pause between steps lets the web view's own messages through: a page that never pauses is
      // taken for hung and its session ended.
      await pause();
    }
    // A picture moved by a pan, before it is drawn exactly once the camera rests.
    let movedDiffering = null;
    if (regionCanvas.dataset.picture === 'moved') {
      const pixels = (c) => c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const [moved, whole] = [pixels(regionCanvas), pixels(window.__vorelithWholeRegionLayer())];
      movedDiffering = 0;
      for (let i = 0; i < whole.length; i += 4) {
        if (whole[i] !== moved[i] || whole[i + 1] !== moved[i + 1] || whole[i + 2] !== moved[i + 2]) movedDiffering++;
      }
    }
    watching = false;
    await steps.end();
    state.result = {
      intervals: summary(intervals),
      movedDiffering,
      page: summary(work),
      regionLayer: summary(timings.read('region-layer')),
      regionLayerPart: summary(timings.read('region-layer-part')),
      regionLayerScaled: summary(timings.read('region-layer-scaled')),
      regionLayerPan: summary(timings.read('region-layer-pan')),
      regionLayerSteps: summary(timings.read('region-layer-steps')),
      built: summary(timings.read('region-layer-built')),
      untilExact: summary(exactAfter),
      overlayLayer: summary(timings.read('overlay-layer')),
      gridLayer: summary(timings.read('grid-layer')),
      frame: summary(timings.read('canvas-frame')),
      commit: summary(timings.read('commit')),
      send: summary(timings.read('command-send')),
    };
    state.done = true;
  })().catch((error) => {
    state.error = String(error);
    state.done = true;
  });
  return true;`;

// Waits until the page has had no task longer than a few milliseconds for a second: the answers to
// the requests that opening sent are in.
const settle = `
  const done = arguments[arguments.length - 1];
  const began = performance.now();
  let last = began;
  let quietSince = began;
  const tick = () => {
    const now = performance.now();
    if (now - last > 30) quietSince = now;
    last = now;
    if (now - quietSince > 1000 || now - began > 10000) done(now - quietSince > 1000);
    else setTimeout(tick, 5);
  };
  setTimeout(tick, 5);`;

// Waits up to 10 s for the region layer's picture to be exact, as once a project opened is drawn.
const untilExactPicture = `
  const canvas = document.querySelector('[data-testid=die-canvas-regions]');
  const began = Date.now();
  return new Promise((resolve) => {
    const look = () => {
      if (canvas.dataset.picture === 'exact' || Date.now() - began > 10000) resolve(canvas.dataset.picture);
      else setTimeout(look, 50);
    };
    look();
  });`;

// A driver call can fail while the page is busy for long; the polls then try again until their limit.
async function pollPage(app, script, ...args) {
  try {
    return { value: await app.driver.executeScript(script, ...args) };
  } catch (error) {
    console.log(`a poll of the page failed: ${error.name} ${error.message}`);
    await sleep(1000);
    return null;
  }
}

// The region layer after a phase (a pan's moved picture, a zoom's exact picture after its scaled ones,
// a picture built over several frames, a drag's partial repaints), once it is exact, against the same layer
// drawn whole at once on a canvas of its own.
const compareWithWholeRepaint = `
  const [restMs, done] = arguments;
  const canvas = document.querySelector('[data-testid=die-canvas-regions]');
  const pixels = (c) => c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  (async () => {
    await new Promise((resolve) => setTimeout(resolve, restMs));
    const began = performance.now();
    while (canvas.dataset.picture !== 'exact') {
      if (performance.now() - began > 10000) {
        const t = window.__vorelithTimings;
        const counts = ['canvas-frame', 'region-layer', 'region-layer-steps', 'region-layer-scaled', 'region-layer-built'].map((n) => n + ' ' + t.read(n).length);
        throw new Error('the region layer did not become exact: ' + canvas.dataset.picture + '; ' + counts.join(', ') + '; ' + (window.__benchErrors ?? []).join(' | '));
      }
      await nextFrame();
    }
    const shown = pixels(canvas);
    const whole = pixels(window.__vorelithWholeRegionLayer());
    // The rasteriser smooths a path cut by the clip of a part repainted, as a drag's area or a pan's
    // strip, by up to 2 levels otherwise than the whole path; any larger difference is a fault.
    let differing = 0;
    let smoothed = 0;
    const box = { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity };
    for (let i = 0; i < whole.length; i += 4) {
      let most = 0;
      for (let c = 0; c < 4; c++) most = Math.max(most, Math.abs(whole[i + c] - shown[i + c]));
      if (most > 0 && most <= 2) smoothed++;
      if (most > 2) {
        differing++;
        const [x, y] = [(i / 4) % canvas.width, Math.floor(i / 4 / canvas.width)];
        [box.left, box.top] = [Math.min(box.left, x), Math.min(box.top, y)];
        [box.right, box.bottom] = [Math.max(box.right, x), Math.max(box.bottom, y)];
      }
    }
    done({ differing, smoothed, pixels: whole.length / 4, box });
  })().catch((error) => done({ error: String(error) }));`;

async function settlePage(app, limitMs) {
  const deadline = Date.now() + limitMs;
  while (Date.now() < deadline) {
    try {
      if (await app.driver.executeAsyncScript(settle)) return true;
    } catch (error) {
      console.log(
        `waiting for a quiet page failed: ${error.name} ${error.message}`,
      );
      await sleep(1000);
    }
  }
  return false;
}

async function runPhase(app, kind, count, budgetMs) {
  await app.driver.executeScript(startPhase, kind, count, budgetMs, 5);
  // A step never takes more than 3 s of measuring, so the phase ends within its budget and that.
  const deadline = Date.now() + budgetMs + 5 * 3000 + 60_000;
  while (Date.now() < deadline) {
    await sleep(1000);
    const state = (await pollPage(app, "return window.__benchPhase"))?.value;
    if (state?.done) {
      assert.equal(state.error, null, state.error);
      return state.result;
    }
  }
  throw new Error(`the ${kind} phase did not end in time`);
}

const equality = ({ pixels, smoothed }) =>
  `${pixels} pixels, ${smoothed} of them smoothed otherwise by at most 2 levels`;
const format = ({ median, max, count }) =>
  count
    ? `median ${median.toFixed(1)} ms (max ${max.toFixed(1)}) over ${count}`
    : "none";

// File > Export die regions image… of the large project, as the user meets it: how long until the save
// dialog shows, and once a path is chosen, until the progress toast and the result toast show; the
// longest gap between the frames the page shows meanwhile, and the longest a driver's script waited
// for an answer while the picture was made.
const watchExportToasts = `
  const texts = arguments[0];
  const seen = (window.__exportToasts = {});
  const look = () => {
    for (const toast of document.querySelectorAll('[data-sonner-toast]')) {
      for (const text of texts) if (!(text in seen) && toast.textContent.includes(text)) seen[text] = performance.now();
    }
  };
  new MutationObserver(look).observe(document.body, { childList: true, subtree: true, characterData: true });
  return performance.timeOrigin;`;

async function measurePictureExport(app, path) {
  await startFrameRecorder(app);
  await dismissToasts(app);
  const origin = await app.driver.executeScript(watchExportToasts, [
    "Exporting picture…",
    "Die regions image exported",
  ]);
  // Page times from the driver's clock: both read the same system clock.
  const pageTime = (epochMs) => epochMs - origin;
  const started = Date.now();
  await runCommandById(app, "file.exportDieImage");
  await waitForWindowTitled(await app.pid(), "Save File");
  const dialogShown = Date.now();
  // The keys of chooseFileToSave, with the time the path is accepted taken before its last key.
  const dialog = await findWindow(await app.pid(), "Save File");
  await sleep(1000);
  await xdotool("windowfocus", "--sync", dialog);
  await xdotool("key", "--window", dialog, "ctrl+a");
  await xdotool("type", "--delay", 30, path);
  const accepted = Date.now();
  await xdotool("key", "--window", dialog, "Return");
  const answers = [];
  let toasts = {};
  while (!("Die regions image exported" in toasts)) {
    if (Date.now() - accepted > 120_000)
      throw new Error("the picture was not written");
    const asked = Date.now();
    toasts = await app.driver.executeScript("return window.__exportToasts");
    answers.push(Date.now() - asked);
    await sleep(50);
  }
  const progressAt = toasts["Exporting picture…"];
  const writtenAt = toasts["Die regions image exported"];
  const timings = await app.driver.executeScript(
    `const t = window.__vorelithTimings;
     return Object.fromEntries(arguments[0].map((name) => [name, t.read(name)]));`,
    [
      "picture-hand-over",
      "picture-draw",
      "picture-encode",
      "picture-args",
      "command-send",
    ],
  );
  return {
    untilDialogMs: dialogShown - started,
    beforeDialog: await longestGapBetween(
      app,
      pageTime(started),
      pageTime(dialogShown),
    ),
    untilProgressMs:
      progressAt === undefined ? null : progressAt - pageTime(accepted),
    untilWrittenMs: writtenAt - pageTime(accepted),
    afterDialog: await longestGapBetween(app, pageTime(accepted), writtenAt),
    longestAnswerMs: Math.max(...answers),
    timings,
  };
}

// Prints a test's figures with the machine's load, and keeps them in the figures file: the first test to
// print starts the file afresh, the others add to it.
let figuresStarted = false;
async function printFigures(t, lines) {
  const all = [
    ...lines,
    `machine load: ${loadavg()[0].toFixed(1)} over the last minute on ${cpus().length} cores`,
  ];
  for (const line of all) t.diagnostic(line);
  await mkdir(artifactsDir, { recursive: true });
  const keep = figuresStarted ? appendFile : writeFile;
  figuresStarted = true;
  await keep(
    join(artifactsDir, "large-project-figures.txt"),
    `${all.join("\n")}\n`,
  );
}

describe("a large power map", () => {
  let app;
  let home;
  before(async () => {
    home = await makeHome();
    app = await startApp({ home });
  });
  after(async () => app?.stop());

  // The project is opened once, by whichever test comes first.
  let opened = null;
  const openLarge = async () => {
    if (opened) return opened;
    const path = join(home, "large.vorelith.json");
    const regions = tiledRegions();
    await saveProject(path, "Large die", regions, 1000);
    await openProject(app, path, regions.length);
    const settled = await settlePage(app, 120_000);
    await pollPage(app, untilExactPicture);
    await app.screenshot("large-project");
    opened = { regions, settled };
    return opened;
  };
  // The page work of each interaction, printed beside its frame gaps.
  let pageFigures = null;

  it(
    "prints the page time of a full redraw, a pan step, a pointer-move redraw and a drag step",
    { timeout: 420_000 },
    async (t) => {
      const { regions, settled } = await openLarge();

      await app.driver.manage().setTimeouts({ script: 30_000 });
      const figures = {};
      const repaints = {};
      for (const [kind, count] of [
        ["pan", 40],
        ["zoom", 40],
        ["restingZoom", 20],
        ["redraw", 40],
        ["grid", 40],
        ["move", 60],
        ["select", 20],
        ["drag", 40],
      ]) {
        figures[kind] = await runPhase(app, kind, count, 20_000);
        console.log(`${kind}: ${JSON.stringify(figures[kind])}`);
        if (kind === "move") continue;
        // A zoom's exact picture comes once the camera has rested.
        const repaint = await app.driver.executeAsyncScript(
          compareWithWholeRepaint,
          kind === "zoom" ? 1000 : 0,
        );
        assert.equal(repaint.error, undefined, repaint.error);
        assert.equal(
          repaint.differing,
          0,
          `after the ${kind}, ${repaint.differing} of ${repaint.pixels} pixels differ from a whole repaint by more than 2 levels, within ${JSON.stringify(repaint.box)}`,
        );
        repaints[kind] = repaint;
      }
      const vertexCount = regions.reduce(
        (sum, r) => sum + r.polygon.vertices.length,
        0,
      );
      pageFigures = figures;
      const { pan, zoom, restingZoom, redraw, grid, move, select, drag } =
        figures;
      const lines = [
        `large project: ${regions.length} regions, ${vertexCount} vertices, 1000 x 1000 grid, fit zoom${settled ? "" : " (the page was still busy after opening)"}`,
        `full redraw at a new zoom once the wheel rests (the camera rests, then the picture is built over several frames): exact after ${format(restingZoom.untilExact)} wheel steps`,
        `  canvas frames meanwhile ${format(restingZoom.frame)}, aim 16; build work per frame ${format(restingZoom.regionLayerSteps)}`,
        `  time between animation frames ${format(restingZoom.intervals)}`,
        `  work per exact picture ${format(restingZoom.built)}; drawn at once ${format(restingZoom.regionLayer)}`,
        `  the built picture equals a whole repaint (${equality(repaints.restingZoom)})`,
        `full redraw at the same zoom (a labels toggle): exact after ${format(redraw.untilExact)} toggles`,
        `  canvas frames meanwhile ${format(redraw.frame)}, aim 16; build work per frame ${format(redraw.regionLayerSteps)}`,
        `  time between animation frames ${format(redraw.intervals)}`,
        `  work per exact picture ${format(redraw.built)}; drawn at once ${format(redraw.regionLayer)}; page work per toggle ${format(redraw.page)}`,
        `  the built picture equals a whole repaint (${equality(repaints.redraw)})`,
        `grid toggle (the grid layer alone): ${format(grid.gridLayer)} frames, aim 16; region layer redrawn ${grid.regionLayer.count + grid.regionLayerSteps.count} times`,
        `  whole frame ${format(grid.frame)}; page work per toggle ${format(grid.page)}`,
        `zoom step (the last picture scaled while the wheel turns): ${format(zoom.regionLayerScaled)} frames; whole repaints during the steps ${zoom.regionLayer.count}`,
        `  whole frame ${format(zoom.frame)}; page work per zoom step ${format(zoom.page)}`,
        `  once the wheel rests, the region layer is drawn exactly: it equals a whole repaint (${equality(repaints.zoom)})`,
        `pan step (the picture moved, the uncovered strips painted): ${format(pan.regionLayerPan)} frames; whole repaints ${pan.regionLayer.count}, built ${pan.built.count}`,
        `  canvas frames ${format(pan.frame)}, aim 16; page work per pan step ${format(pan.page)}; time between animation frames ${format(pan.intervals)}`,
        `  the moved picture differs from a whole repaint in ${pan.movedDiffering ?? "(it was not moved)"} pixels (the strokes' smoothing); once the camera rests it is drawn exactly and equals a whole repaint (${equality(repaints.pan)})`,
        `pointer-move redraw (overlays): ${format(move.overlayLayer)} frames, aim 4; region layer redrawn ${move.regionLayer.count} times`,
        `  whole frame ${format(move.frame)}; page work per move ${format(move.page)}; time between animation frames ${format(move.intervals)}`,
        `selection of another region (a click): page work ${format(select.page)} clicks; exact after ${format(select.untilExact)}`,
        `  region layer in part ${format(select.regionLayerPart)}; whole repaints ${select.regionLayer.count}, built ${select.built.count}`,
        `  the region layer after the clicks equals a whole repaint (${equality(repaints.select)})`,
        `drag step page work: ${format(drag.page)} steps, aim 30; time between animation frames ${format(drag.intervals)}`,
        `  commit ${format(drag.commit)}; region layer in part ${format(drag.regionLayerPart)}, whole ${format(drag.regionLayer)}; overlays ${format(drag.overlayLayer)}`,
        `  the region layer after the drag's partial repaints equals a whole repaint (${equality(repaints.drag)})`,
        `  sending the project to the back end (metrics, validation; not part of a step): ${format(drag.send)}`,
      ];
      await printFigures(t, lines);
    },
  );

  it(
    "prints the longest frame gap of a click, a drag step, a wheel step and a pan step as the window shows them",
    { timeout: 420_000 },
    async (t) => {
      const { regions } = await openLarge();
      await startFrameRecorder(app);
      const tries = 16;
      const canvas = await app.driver.executeScript(
        "const r = document.querySelector('[data-testid=die-canvas-overlay]').getBoundingClientRect(); return { left: r.left, top: r.top, width: r.width, height: r.height };",
      );
      const centre = {
        x: Math.round(canvas.left + canvas.width / 2),
        y: Math.round(canvas.top + canvas.height / 2),
      };
      const column = canvas.width / tiledColumns;
      const pointer = (dx, dy) => ({
        x: Math.round(centre.x + dx),
        y: Math.round(centre.y + dy),
      });
      const quiet = () => settlePage(app, 20_000);
      const wheel = await pageWheel(app);
      const gaps = {};

      // A click on a region, then on one three columns to the right, in turn.
      await app.driver.actions().move(pointer(0, 0)).perform();
      await quiet();
      gaps.select = await frameGapsOf(app, {
        tries,
        input: (k) =>
          app.driver
            .actions()
            .move(pointer((k % 2) * 3 * column, 0))
            .press()
            .release()
            .perform(),
        settle: () => sleep(500),
      });
      await quiet();

      // Steps of 40 px with the middle button held, left and right in turn.
      await app.driver
        .actions()
        .move(pointer(0, 0))
        .press(Button.MIDDLE)
        .perform();
      gaps.pan = await frameGapsOf(app, {
        tries,
        input: (k) =>
          app.driver
            .actions()
            .move(pointer(k % 2 ? 0 : 40, 0))
            .perform(),
        settle: () => sleep(300),
      });
      await app.driver.actions().release(Button.MIDDLE).perform();
      await quiet();

      // Single wheel steps about the centre, in and out in turn.
      await wheel.moveTo(centre);
      gaps.zoom = await frameGapsOf(app, {
        tries,
        input: (k) => wheel.step(k % 2 ? "out" : "in"),
        settle: () => sleep(300),
      });
      await quiet();

      // Ten steps in (259 %), a click that selects the region under the pointer, a press that grabs
      // it, and steps of a few pixels with the button held.
      for (let k = 0; k < 10; k++) await wheel.step("in");
      await pollPage(app, untilExactPicture);
      await app.driver
        .actions()
        .move(pointer(0, 0))
        .press()
        .release()
        .perform();
      await quiet();
      await app.driver.actions().press().perform();
      gaps.drag = await frameGapsOf(app, {
        tries,
        input: (k) =>
          app.driver
            .actions()
            .move(pointer(3 * ((k % 8) + 1), k % 3))
            .perform(),
        settle: () => sleep(200),
      });
      await app.driver.actions().release().perform();
      await quiet();
      for (let k = 0; k < 10; k++) await wheel.step("out");
      await pollPage(app, untilExactPicture);

      const page = pageFigures;
      const beside = (kind) =>
        page ? `; page work ${format(page[kind].page)}` : "";
      const lines = [
        `longest gap between the frames the window shows, from the input until the region layer is exact (${regions.length} regions, real input):`,
        `  a click that selects another region: ${format(gaps.select.gaps)}; exact after ${format(gaps.select.exactAfter)}${beside("select")}`,
        `  a drag step of a selected region at 259 %: ${format(gaps.drag.gaps)}; exact after ${format(gaps.drag.exactAfter)}${beside("drag")}`,
        `  a wheel step of zoom: ${format(gaps.zoom.gaps)}; exact after ${format(gaps.zoom.exactAfter)}${beside("zoom")}`,
        `  a pan step (middle button, 40 px): ${format(gaps.pan.gaps)}; exact after ${format(gaps.pan.exactAfter)}${beside("pan")}`,
      ];
      await printFigures(t, lines);
    },
  );

  it(
    "prints how long the picture export keeps the page from answering",
    { timeout: 300_000 },
    async (t) => {
      await openLarge();
      await app.driver.manage().setTimeouts({ script: 30_000 });
      const figures = await measurePictureExport(
        app,
        join(home, "large-regions.png"),
      );
      console.log(`export: ${JSON.stringify(figures)}`);
      const ms = (value) =>
        value === null ? "none" : `${value.toFixed(0)} ms`;
      const { beforeDialog, afterDialog, timings } = figures;
      const steps = Object.entries(timings)
        .filter(([, values]) => values.length > 0)
        .map(([name, values]) => `${name} ${format(summary(values))}`);
      const lines = [
        `picture export (File > Export die regions image…): the save dialog after ${ms(figures.untilDialogMs)}, longest frame gap meanwhile ${ms(beforeDialog.longestGapMs)} over ${beforeDialog.frames} frames`,
        `  once a path is chosen: the progress toast after ${ms(figures.untilProgressMs)}, the result toast after ${ms(figures.untilWrittenMs)}; longest frame gap meanwhile ${ms(afterDialog.longestGapMs)} over ${afterDialog.frames} frames, aim 200; a script waited at most ${ms(figures.longestAnswerMs)} for its answer`,
        `  steps: ${steps.join("; ") || "none recorded"}`,
      ];
      await printFigures(t, lines);
    },
  );
});
