import type { LeakageModel } from '../../model/project';
import { defaultLeakageForm, leakageModelToForm, type LeakageFormState } from './leakage-form';

/**
 * One entry of the model list by its id. A loaded file may hold two entries with one id; `occurrence`
 * counts the entries with that id before this one, so each can be told apart however the list changes.
 */
export interface ModelRef {
  id: string;
  occurrence: number;
}

/** The manager's selection: a new model, or the entry a reference names. */
export type ModelSelection = { kind: 'new' } | ({ kind: 'model' } & ModelRef);

export const newModelSelection: ModelSelection = { kind: 'new' };

/** The position of the entry the reference names, or -1 when it is gone. */
export function modelIndex(models: readonly LeakageModel[], ref: ModelRef): number {
  let seen = 0;
  for (const [index, model] of models.entries()) {
    if (model.id !== ref.id) continue;
    if (seen === ref.occurrence) return index;
    seen++;
  }
  return -1;
}

/** The references of the entries, in list order. */
export function modelRefs(models: readonly LeakageModel[]): ModelRef[] {
  const counts = new Map<string, number>();
  return models.map(({ id }) => {
    const occurrence = counts.get(id) ?? 0;
    counts.set(id, occurrence + 1);
    return { id, occurrence };
  });
}

/** The first model, or "new" when there is none. */
export function firstModelSelection(models: readonly LeakageModel[]): ModelSelection {
  const first = models[0];
  return first ? { kind: 'model', id: first.id, occurrence: 0 } : newModelSelection;
}

/**
 * The selection the manager opens with: "new" when asked for, the first entry carrying the requested id,
 * else the first model, or "new" when there is none.
 */
export function initialModelSelection(
  request: string | null,
  models: readonly LeakageModel[],
): ModelSelection {
  if (request === 'new') return newModelSelection;
  if (request !== null && models.some((model) => model.id === request)) {
    return { kind: 'model', id: request, occurrence: 0 };
  }
  return firstModelSelection(models);
}

/** The model the selection names, or null for a new one or an entry that is gone. */
export function selectedModel(
  selection: ModelSelection,
  models: readonly LeakageModel[],
): LeakageModel | null {
  return selection.kind === 'model' ? (models[modelIndex(models, selection)] ?? null) : null;
}

/**
 * The selection that still shows the same model after the list changed: the same one while its entry is
 * there, else the first model, or "new" when there is none. "new" stays.
 */
export function keptModelSelection(
  selection: ModelSelection,
  models: readonly LeakageModel[],
): ModelSelection {
  if (selection.kind === 'new' || modelIndex(models, selection) >= 0) return selection;
  return firstModelSelection(models);
}

export function formForSelection(
  selection: ModelSelection,
  models: readonly LeakageModel[],
): LeakageFormState {
  const model = selectedModel(selection, models);
  return model ? leakageModelToForm(model) : defaultLeakageForm();
}
