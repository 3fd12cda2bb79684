// The gaps between the frames the window shows, as a user feels them: a requestAnimationFrame loop in
// the page records the start of every frame, with what the region layer showed then, and the time of
// the first input event after it was armed. A figure is the longest gap between two frames from the
// input until the region layer shows an exact picture again, or over any span of page time.

// Installs the loop once per page; it keeps the last few thousand frames (a minute at 60 Hz).
const install = `
  if (!window.__frameGaps) {
    const kept = 4000;
    const frames = [];
    const regions = () => document.querySelector('[data-testid=die-canvas-regions]');
    const recorder = {
      frames,
      armedAt: null,
      inputAt: null,
      arm() {
        recorder.armedAt = performance.now();
        recorder.inputAt = null;
        return recorder.armedAt;
      },
    };
    const tick = (at) => {
      frames.push({ at, picture: regions()?.dataset.picture ?? null });
      if (frames.length > kept) frames.splice(0, frames.length - kept);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    // The time the web view gave the first input event once armed; a handler runs later when the page
    // is busy, which is part of what the user waits for.
    const seen = (event) => {
      if (recorder.armedAt === null || recorder.inputAt !== null) return;
      const stamp = event.timeStamp;
      const now = performance.now();
      recorder.inputAt = stamp > recorder.armedAt && stamp <= now ? stamp : now;
    };
    for (const type of ['mousedown', 'mouseup', 'mousemove', 'wheel', 'keydown', 'click'])
      window.addEventListener(type, seen, { capture: true, passive: true });
    window.__frameGaps = recorder;
  }
  return true;`;

// The longest gap between frames from the input until a frame shows the region layer exact, that
// frame and the one before it having begun after the input and after `doneAt` (when the driver's
// input had all been sent): the frame that drew the picture has been shown by then.
const untilExact = `
  const [doneAt, limitMs, done] = arguments;
  const recorder = window.__frameGaps;
  const began = performance.now();
  const look = () => {
    const from = recorder.inputAt;
    const frames = recorder.frames;
    let end = -1;
    // Input through the X server may reach the page after the driver's call has returned.
    const after = from === null ? Infinity : Math.max(doneAt, from);
    for (let i = 1; i < frames.length; i++) {
      if (frames[i - 1].at > after && frames[i].picture === 'exact') {
        end = i;
        break;
      }
    }
    if (end < 0) {
      if (performance.now() - began > limitMs) {
        const what = from === null ? 'no input reached the page' : 'the region layer did not become exact: ' + (frames.at(-1)?.picture ?? 'no frames');
        done({ error: what });
      }
      else requestAnimationFrame(look);
      return;
    }
    let longest = 0;
    let start = frames.findIndex((frame) => frame.at > from);
    if (start < 0) start = frames.length - 1;
    for (let i = Math.max(1, start); i <= end; i++) longest = Math.max(longest, frames[i].at - frames[i - 1].at);
    done({ longestGapMs: longest, inputAt: recorder.inputAt, exactAt: frames[end].at, exactAfterMs: frames[end].at - from });
  };
  look();`;

const longestBetween = `
  const [from, to] = arguments;
  const frames = window.__frameGaps.frames;
  let longest = 0;
  let count = 0;
  for (let i = 1; i < frames.length; i++) {
    if (frames[i].at <= from || frames[i - 1].at >= to) continue;
    longest = Math.max(longest, frames[i].at - frames[i - 1].at);
    count++;
  }
  return { longestGapMs: longest, frames: count };`;

/** Starts the page's frame loop; safe to call again. */
export async function startFrameRecorder(app) {
  await app.driver.executeScript(install);
}

/** The page's clock now, in milliseconds. */
export const pageNow = (app) => app.driver.executeScript('return performance.now()');

/** Arms the recorder for the next input; gives the page time it was armed at. */
export const armForInput = (app) => app.driver.executeScript('return window.__frameGaps.arm()');

/**
 * The longest frame gap from the armed input until the region layer is exact again, with how long
 * after the input that was; `doneAt` is the page time once the driver had sent the whole input.
 */
export async function longestGapUntilExact(app, doneAt, limitMs = 10_000) {
  await app.driver.manage().setTimeouts({ script: limitMs + 5000 });
  const result = await app.driver.executeAsyncScript(untilExact, doneAt, limitMs);
  if (result.error) throw new Error(result.error);
  return result;
}

/** The longest frame gap between two page times, and how many frames began in between. */
export const longestGapBetween = (app, from, to) =>
  app.driver.executeScript(longestBetween, from, to);

/**
 * Measures `tries` inputs one after another: `input(k)` sends the k-th through the driver or the X
 * server; each gives its longest frame gap until the region layer is exact again. `settle(k)` runs
 * after each try, before the next is armed.
 */
export async function frameGapsOf(app, { tries, input, settle = async () => {} }) {
  await startFrameRecorder(app);
  const gaps = [];
  const exactAfter = [];
  for (let k = 0; k < tries; k++) {
    await armForInput(app);
    await input(k);
    const doneAt = await pageNow(app);
    const { longestGapMs, exactAfterMs } = await longestGapUntilExact(app, doneAt);
    gaps.push(longestGapMs);
    exactAfter.push(exactAfterMs);
    await settle(k);
  }
  return { gaps: summary(gaps), exactAfter: summary(exactAfter) };
}

/** Median, worst and count of a list of milliseconds. */
export function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return {
    median: sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN,
    max: sorted.length ? sorted[sorted.length - 1] : NaN,
    count: sorted.length,
  };
}
