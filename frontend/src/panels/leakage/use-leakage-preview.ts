import { useEffect, useState } from 'react';
import { evalLeakageArgs } from '../../backend/command-args';
import { invokeCommand } from '../../backend/invoke-command';
import type { LeakageEvalPoint } from '../../model/project';
import type { LeakageFormState } from './leakage-form';
import { createLeakagePreview, type EvaluateLeakage } from './leakage-preview';

const evaluateOnBackEnd: EvaluateLeakage = (model, temperaturesC) =>
  invokeCommand('vorelith_eval_leakage', evalLeakageArgs(model, temperaturesC));

/** The curve samples of the form, evaluated by the back end once the edits pause. */
export function useLeakagePreview(form: LeakageFormState): LeakageEvalPoint[] {
  const [samples, setSamples] = useState<LeakageEvalPoint[]>([]);
  const [preview] = useState(() => createLeakagePreview(evaluateOnBackEnd, setSamples));
  useEffect(() => preview.schedule(form), [preview, form]);
  useEffect(() => () => preview.dispose(), [preview]);
  return samples;
}
