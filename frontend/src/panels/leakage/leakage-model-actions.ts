import { toast } from 'sonner';
import { randomUuid } from '../../lib/uuid';
import type { VorelithProject } from '../../model/project';
import { useProjectStore } from '../../stores/project-store';
import { formToLeakageModel, leakageFormProblem, type LeakageFormState } from './leakage-form';
import { modelIndex, type ModelRef } from './model-selection';

/** The number of regions bound to the model id. */
export function boundRegionCount(project: VorelithProject, modelId: string): number {
  return project.regions.filter((region) => region.leakageModelId === modelId).length;
}

/** False, with the reason as an error toast, when the form cannot become a model. */
function formAccepted(form: LeakageFormState): boolean {
  const problem = leakageFormProblem(form);
  if (problem !== null) toast.error(problem);
  return problem === null;
}

/** Appends the form's model under a new id; gives the new model's id, or null. */
export function createLeakageModel(form: LeakageFormState): string | null {
  const { project, commit } = useProjectStore.getState();
  if (!project || !formAccepted(form)) return null;
  const model = formToLeakageModel(form, randomUuid());
  commit('add-leakage-model', (draft) => {
    draft.leakageModels.push(model);
    return draft;
  });
  toast.success('Model created');
  return model.id;
}

/** Replaces the entry the reference names by the form's model under its id; tells whether it did. */
export function updateLeakageModel(ref: ModelRef, form: LeakageFormState): boolean {
  const { project, commit } = useProjectStore.getState();
  if (!project || modelIndex(project.leakageModels, ref) < 0 || !formAccepted(form)) return false;
  const model = formToLeakageModel(form, ref.id);
  commit('update-leakage-model', (draft) => {
    draft.leakageModels[modelIndex(draft.leakageModels, ref)] = model;
    return draft;
  });
  toast.success('Model updated');
  return true;
}

export function deleteModelQuestion(name: string, boundCount: number): string {
  const question = `Delete "${name}"?`;
  return boundCount > 0
    ? `${question} ${boundCount} region(s) reference this model and will be unbound.`
    : question;
}

/** Removes the entry the reference names (only that entry) and unbinds every region bound to its id. */
export function deleteLeakageModel(ref: ModelRef): void {
  const { project, commit } = useProjectStore.getState();
  if (!project || modelIndex(project.leakageModels, ref) < 0) return;
  const unbound = boundRegionCount(project, ref.id);
  commit('delete-leakage-model', (draft) => {
    draft.leakageModels.splice(modelIndex(draft.leakageModels, ref), 1);
    draft.regions = draft.regions.map((region) =>
      region.leakageModelId === ref.id ? { ...region, leakageModelId: null } : region,
    );
    return draft;
  });
  toast.success(
    unbound > 0 ? `Model deleted and unbound from ${unbound} region(s)` : 'Model deleted',
  );
}
