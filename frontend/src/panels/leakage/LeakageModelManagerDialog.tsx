import { Dialog } from '@base-ui/react/dialog';
import { useState } from 'react';
import { Button } from '../../app/ui/Button';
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
  newModelSelection,
  selectedModel,
  type ModelSelection,
} from './model-selection';

const noModels: readonly LeakageModel[] = [];

interface PendingDelete {
  index: number;
  name: string;
  boundCount: number;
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
  // Counts selection changes, so the form starts afresh on each one.
  const [formRun, setFormRun] = useState(0);
  const [pendingDelete, setPendingDelete] = useState<PendingDelete | null>(null);

  const select = (next: ModelSelection) => {
    setSelection(next);
    setFormRun((run) => run + 1);
  };
  if (open !== openedWith.open || (open && request !== openedWith.request)) {
    setOpenedWith({ open, request });
    if (open) select(initialModelSelection(request, models));
    setPendingDelete(null);
  }

  const editedModel = selectedModel(selection, models);
  const save = (form: LeakageFormState) => {
    if (selection.kind === 'model' && editedModel) {
      updateLeakageModel(selection.index, form);
      return;
    }
    const index = createLeakageModel(form);
    if (index !== null) select({ kind: 'model', index });
  };
  const askDelete = () => {
    const project = useProjectStore.getState().project;
    if (selection.kind !== 'model' || !editedModel || !project) return;
    setPendingDelete({
      index: selection.index,
      name: editedModel.name,
      boundCount: boundRegionCount(project, editedModel.id),
    });
  };
  const confirmDelete = () => {
    if (!pendingDelete) return;
    deleteLeakageModel(pendingDelete.index);
    setPendingDelete(null);
    select(newModelSelection);
  };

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
              {models.map((model, index) => (
                <button
                  // Two entries may carry one id in a loaded file: the position tells them apart.
                  key={`${index}:${model.id}`}
                  type="button"
                  onClick={() => select({ kind: 'model', index })}
                  aria-current={
                    selection.kind === 'model' && selection.index === index ? 'true' : undefined
                  }
                  className={cn(
                    'hover:bg-accent h-8 truncate rounded-md px-2 text-left text-sm',
                    selection.kind === 'model' &&
                      selection.index === index &&
                      'bg-accent text-accent-foreground font-medium',
                  )}
                >
                  {model.name}
                </button>
              ))}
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
