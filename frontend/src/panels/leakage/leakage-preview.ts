import type { LeakageEvalPoint, LeakageModel } from '../../model/project';
import { formToLeakageModel, leakageFormProblem, type LeakageFormState } from './leakage-form';

export const previewDelayMs = 200;
const firstPreviewC = -40;
const previewStepC = 5;
const previewCount = 39;

/** −40, −35, … , 150 °C, each built as a whole number so none carries a rounding error. */
export const previewTemperaturesC: readonly number[] = Array.from(
  { length: previewCount },
  (_, k) => firstPreviewC + k * previewStepC,
);

export type EvaluateLeakage = (
  model: LeakageModel,
  temperaturesC: number[],
) => Promise<LeakageEvalPoint[]>;

export interface LeakagePreview {
  /** Restarts the wait for the form; an answer for an earlier form is ignored from now on. */
  schedule(form: LeakageFormState): void;
  /** Drops the pending wait and any answer still on its way. */
  dispose(): void;
}

/** The model the preview evaluates, or null when the form gives no curve without asking. */
export function previewModel(form: LeakageFormState): LeakageModel | null {
  if (leakageFormProblem(form) !== null) return null;
  if (form.tab === 'table' && form.tablePoints.length < 2) return null;
  return formToLeakageModel(form, 'preview');
}

/**
 * The debounced curve preview: the latest form is evaluated once the edits pause, and only the answer to
 * the latest request reaches `onSamples`. A failed evaluation empties the curve (its toast is the command
 * wrapper's).
 */
export function createLeakagePreview(
  evaluate: EvaluateLeakage,
  onSamples: (samples: LeakageEvalPoint[]) => void,
): LeakagePreview {
  let generation = 0;
  let timer: ReturnType<typeof setTimeout> | null = null;

  const cancelTimer = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };

  const run = async (form: LeakageFormState, token: number) => {
    const model = previewModel(form);
    if (!model) {
      onSamples([]);
      return;
    }
    const samples = await evaluate(model, [...previewTemperaturesC]).catch(
      (): LeakageEvalPoint[] => [],
    );
    if (token === generation) onSamples(samples);
  };

  return {
    schedule(form) {
      cancelTimer();
      generation += 1;
      const token = generation;
      timer = setTimeout(() => {
        timer = null;
        void run(form, token);
      }, previewDelayMs);
    },
    dispose() {
      cancelTimer();
      generation += 1;
    },
  };
}
