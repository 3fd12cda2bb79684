import { metricsArgs } from '../commands/command-args';
import { invokeCommand } from '../commands/invoke-command';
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
}

interface Queued extends MetricsAsk {
  answer: Promise<MetricsResult>;
  settle: (sent: Promise<MetricsResult>) => void;
}

let underWay: Request | null = null;
let queued: Queued | null = null;

const sameAsk = (a: MetricsAsk, b: MetricsAsk) =>
  a.project === b.project && a.previewTemperatureC === b.previewTemperatureC;

function send(ask: MetricsAsk): Promise<MetricsResult> {
  const answer = invokeCommand<MetricsResult>(
    'vorelith_metrics',
    metricsArgs(ask.project, ask.previewTemperatureC),
  );
  const request: Request = { ...ask, answer };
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
  if (!underWay) return send(ask);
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
