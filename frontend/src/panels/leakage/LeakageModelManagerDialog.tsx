import { Dialog } from '@base-ui/react/dialog';
import { useState } from 'react';
import { Button } from '../../ui/Button';
import { cn } from '../../lib/cn';
import type { LeakageModel } from '../../model/project';
import { useAppViewStore } from '../../stores/app-view-store';
import { useProjectStore } from '../../stores/project-store';
import { DeleteModelDialog } from './DeleteModelDialog';
import type { LeakageFormState } from './leakage-form';
import {
  boundRegionCount,
  createLeakageModel,
  deleteLeakageModel,
  updateLeakageModel,
} from './leakage-model-actions';
import { LeakageModelForm } from './LeakageModelForm';
import {
  formForSelection,
  initialModelSelection,
  keptModelSelection,
  modelRefs,
  newModelSelection,
  selectedModel,
  type ModelRef,
  type ModelSelection,
} from './model-selection';

const noModels: readonly LeakageModel[] = [];

interface PendingDelete extends ModelRef {
  name: string;
  boundCount: number;
}

const currentModels = () => useProjectStore.getState().project?.leakageModels ?? noModels;

function sameModel(a: LeakageModel | null, b: LeakageModel | null): boolean {
  return a === b || (a !== null && b !== null && JSON.stringify(a) === JSON.stringify(b));
}

/** The Leakage Model Manager: the project's models on the left, the selected one's form on the right. */
export function LeakageModelManagerDialog() {
  const open = useAppViewStore((state) => state.activeDialog === 'leakage-model');
  const request = useAppViewStore((state) => state.leakageModelDialogSelection);
  const closeDialog = useAppViewStore((state) => state.closeDialog);
  // Region edits keep the model list, so they do not draw the dialog.
  const models = useProjectStore((state) => state.project?.leakageModels) ?? noModels;

  const [openedWith, setOpenedWith] = useState<{ open: boolean; request: string | null }>({
    open: false,
    request: null,
  });
  const [selection, setSelection] = useState<ModelSelection>(newModelSelection);
  // Counts the form's starts, so that it starts afresh on each.
  const [formRun, setFormRun] = useState(0);
  // The model the form was started from (null for a new one).
  const [formModel, setFormModel] = useState<LeakageModel | null>(null);
  const [pendingDelete, setPendingDelete] = useState<PendingDelete | null>(null);

  const select = (next: ModelSelection) => {
    setSelection(next);
    setFormRun((run) => run + 1);
    setFormModel(selectedModel(next, currentModels()));
  };
  if (open !== openedWith.open || (open && request !== openedWith.request)) {
    setOpenedWith({ open, request });
    if (open) select(initialModelSelection(request, models));
    setPendingDelete(null);
  } else if (open) {
    // An undo, a redo or an import changed the list under the form: it keeps showing the same model,
    // started afresh when that model changed, or the first model when it is gone.
    const kept = keptModelSelection(selection, models);
    if (kept !== selection || !sameModel(selectedModel(kept, models), formModel)) select(kept);
  }

  const editedModel = selectedModel(selection, models);
  const save = (form: LeakageFormState) => {
    if (selection.kind === 'model' && editedModel) {
      // The form already shows what it saved: it is not started again.
      if (updateLeakageModel(selection, form))
        setFormModel(selectedModel(selection, currentModels()));
      return;
    }
    const id = createLeakageModel(form);
    if (id !== null) select({ kind: 'model', id, occurrence: 0 });
  };
  const askDelete = () => {
    const project = useProjectStore.getState().project;
    if (selection.kind !== 'model' || !editedModel || !project) return;
    setPendingDelete({
      id: selection.id,
      occurrence: selection.occurrence,
      name: editedModel.name,
      boundCount: boundRegionCount(project, editedModel.id),
    });
  };
  const confirmDelete = () => {
    if (!pendingDelete) return;
    deleteLeakageModel(pendingDelete);
    setPendingDelete(null);
    select(newModelSelection);
  };
  const refs = modelRefs(models);
  const isSelected = (ref: ModelRef) =>
    selection.kind === 'model' &&
    selection.id === ref.id &&
    selection.occurrence === ref.occurrence;

  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && closeDialog()}>
      <Dialog.Portal>
        <Dialog.Backdrop className="fixed inset-0 z-50 bg-black/50" />
        <Dialog.Popup
          data-testid="leakage-model-dialog"
          className="bg-background border-border fixed top-1/2 left-1/2 z-50 flex max-h-[85vh] w-[calc(100%-2rem)] max-w-[64rem] -translate-x-1/2 -translate-y-1/2 flex-col gap-4 rounded-lg border p-6 shadow-lg outline-none"
        >
          <div className="flex flex-col gap-1">
            <Dialog.Title className="text-lg font-semibold">Leakage Model Manager</Dialog.Title>
            <Dialog.Description className="text-muted-foreground text-sm">
              Models are stored in the current project file (
              <span className="font-mono">.vorelith.json</span>) and saved when you use File → Save.
            </Dialog.Description>
          </div>
          <div className="flex min-h-0 flex-1 gap-4">
            <nav
              aria-label="Leakage models"
              className="flex w-44 shrink-0 flex-col gap-1 overflow-y-auto"
              data-testid="leakage-model-choices"
            >
              {models.map((model, index) => {
                const ref = refs[index] as ModelRef;
                return (
                  <button
                    // Two entries may carry one id in a loaded file: the occurrence tells them apart.
                    key={`${ref.occurrence}:${ref.id}`}
                    type="button"
                    onClick={() => select({ kind: 'model', ...ref })}
                    aria-current={isSelected(ref) ? 'true' : undefined}
                    className={cn(
                      'hover:bg-accent h-8 truncate rounded-md px-2 text-left text-sm',
                      isSelected(ref) && 'bg-accent text-accent-foreground font-medium',
                    )}
                  >
                    {model.name}
                  </button>
                );
              })}
              <button
                type="button"
                onClick={() => select(newModelSelection)}
                aria-current={selection.kind === 'new' ? 'true' : undefined}
                className={cn(
                  'hover:bg-accent text-muted-foreground h-8 rounded-md px-2 text-left text-sm',
                  selection.kind === 'new' && 'bg-accent text-accent-foreground font-medium',
                )}
              >
                + New
              </button>
            </nav>
            <div className="min-h-0 min-w-0 flex-1 overflow-y-auto pr-1">
              {open && (
                <LeakageModelForm
                  key={formRun}
                  initialForm={formForSelection(selection, models)}
                  editing={editedModel !== null}
                  onSave={save}
                  {...(editedModel ? { onDelete: askDelete } : {})}
                />
              )}
            </div>
          </div>
          <div className="flex justify-end">
            <Button variant="outline" onClick={closeDialog}>
              Close
            </Button>
          </div>
          <DeleteModelDialog
            pending={pendingDelete}
            onCancel={() => setPendingDelete(null)}
            onConfirm={confirmDelete}
          />
        </Dialog.Popup>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
