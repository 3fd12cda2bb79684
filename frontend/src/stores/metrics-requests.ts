import { metricsArgs } from '../backend/command-args';
import { invokeCommand } from '../backend/invoke-command';
import type { MetricsResult, VorelithProject } from '../model/project';
import { useProjectStore } from './project-store';

// Every view that shows power asks for the same metrics after each change. Sending the whole project
// once per view and per drag step would keep the page serialising a large die for seconds, so the
// views share the requests: one is under way at a time, and the asks that come meanwhile join the one
// sent for the latest arguments as soon as it is answered. Answers still arrive in request order. A
// newly opened document does not wait for an answer about the one before.

interface MetricsAsk {
  project: VorelithProject;
  previewTemperatureC: number;
}

interface Request extends MetricsAsk {
  answer: Promise<MetricsResult>;
  /** Whether its arguments have gone; until then a later ask replaces them. */
  sent: boolean;
}

interface Queued extends MetricsAsk {
  answer: Promise<MetricsResult>;
  settle: (sent: Promise<MetricsResult>) => void;
}

let underWay: Request | null = null;
let queued: Queued | null = null;
// The last answer with what it answers: an ask for the same, as the picture export's, takes it.
let answered: (MetricsAsk & { answer: Promise<MetricsResult> }) | null = null;

const sameAsk = (a: MetricsAsk, b: MetricsAsk) =>
  a.project === b.project && a.previewTemperatureC === b.previewTemperatureC;

// Writing a large project's text and handing it over takes longer than a frame: a request asked for
// by a commit during an input, as a drag step, goes once the frame that shows the step has been drawn,
// with the latest arguments asked for until then.
// A hidden window draws no frames: the request then goes after a while all the same.
const longestWaitMs = 100;

function afterNextFrame(): Promise<void> {
  return new Promise((resolve) => {
    const later = () => setTimeout(resolve, 0);
    if (typeof requestAnimationFrame === 'function') requestAnimationFrame(later);
    else later();
    setTimeout(resolve, longestWaitMs);
  });
}

function send(ask: MetricsAsk): Promise<MetricsResult> {
  const pending = { ...ask, sent: false };
  const answer = afterNextFrame().then(() => {
    // Left behind by a newly opened document before it went, it takes the answer about that one.
    if (underWay && underWay !== request) return underWay.answer;
    pending.sent = true;
    const { project, previewTemperatureC } = pending;
    const sent = invokeCommand('vorelith_metrics', metricsArgs(project, previewTemperatureC));
    sent.then(
      () => (answered = { project, previewTemperatureC, answer: sent }),
      () => (answered = null),
    );
    return sent;
  });
  const request: Request = Object.assign(pending, { answer });
  underWay = request;
  const next = () => {
    // A request left behind by a newly opened document hands on nothing.
    if (underWay !== request) return;
    underWay = null;
    const waiting = queued;
    queued = null;
    if (waiting) waiting.settle(send(waiting));
  };
  answer.then(next, next);
  return answer;
}

/** The metrics of the project at the preview temperature, through the shared requests. */
export function requestMetrics(
  project: VorelithProject,
  previewTemperatureC: number,
): Promise<MetricsResult> {
  const ask = { project, previewTemperatureC };
  if (!underWay && answered && sameAsk(answered, ask)) return answered.answer;
  if (!underWay) return send(ask);
  if (!underWay.sent) {
    underWay.project = project;
    underWay.previewTemperatureC = previewTemperatureC;
    return underWay.answer;
  }
  // Once something waits, the latest ask is what goes next, so the last answer is always the latest's.
  if (!queued && sameAsk(underWay, ask)) return underWay.answer;
  if (!queued) {
    let settle: (sent: Promise<MetricsResult>) => void = () => {};
    const answer = new Promise<MetricsResult>((resolve, reject) => {
      settle = (sent) => sent.then(resolve, reject);
    });
    queued = { ...ask, answer, settle };
  }
  queued.project = project;
  queued.previewTemperatureC = previewTemperatureC;
  return queued.answer;
}

useProjectStore.subscribe((state, previous) => {
  // Opening a document replaces it without marking it changed; edits, undo and redo mark it.
  if (state.project === previous.project || state.isDirty) return;
  underWay = null;
  const waiting = queued;
  queued = null;
  if (waiting) waiting.settle(send(waiting));
});
