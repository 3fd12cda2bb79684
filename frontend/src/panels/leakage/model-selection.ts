import type { LeakageModel } from '../../model/project';
import { defaultLeakageForm, leakageModelToForm, type LeakageFormState } from './leakage-form';

/** The manager's selection: a new model, or the entry at a position of the model list. */
export type ModelSelection = { kind: 'new' } | { kind: 'model'; index: number };

export const newModelSelection: ModelSelection = { kind: 'new' };

/**
 * The selection the manager opens with: "new" when asked for, the first entry carrying the requested id,
 * else the first model, or "new" when there is none.
 */
export function initialModelSelection(
  request: string | null,
  models: readonly LeakageModel[],
): ModelSelection {
  if (request === 'new') return newModelSelection;
  const requested = request === null ? -1 : models.findIndex((model) => model.id === request);
  if (requested >= 0) return { kind: 'model', index: requested };
  return models.length > 0 ? { kind: 'model', index: 0 } : newModelSelection;
}

/** The model the selection names, or null for a new one or an entry that is gone. */
export function selectedModel(
  selection: ModelSelection,
  models: readonly LeakageModel[],
): LeakageModel | null {
  return selection.kind === 'model' ? (models[selection.index] ?? null) : null;
}

export function formForSelection(
  selection: ModelSelection,
  models: readonly LeakageModel[],
): LeakageFormState {
  const model = selectedModel(selection, models);
  return model ? leakageModelToForm(model) : defaultLeakageForm();
}
