import { AlertDialog } from '@base-ui/react/alert-dialog';
import { Button } from '../../ui/Button';
import { deleteModelQuestion } from './leakage-model-actions';

interface DeleteModelDialogProps {
  /** The model asked about, or null while no delete is pending. */
  pending: { name: string; boundCount: number } | null;
  onCancel: () => void;
  onConfirm: () => void;
}

/** Asks before a model is deleted, saying how many regions lose their binding. */
export function DeleteModelDialog({ pending, onCancel, onConfirm }: DeleteModelDialogProps) {
  return (
    <AlertDialog.Root open={pending !== null} onOpenChange={(next) => !next && onCancel()}>
      <AlertDialog.Portal>
        <AlertDialog.Backdrop className="fixed inset-0 z-50 bg-black/50" />
        <AlertDialog.Popup
          data-testid="delete-model-dialog"
          className="bg-background border-border fixed top-1/2 left-1/2 z-50 grid w-full max-w-md -translate-x-1/2 -translate-y-1/2 gap-4 rounded-lg border p-6 shadow-lg outline-none"
        >
          <AlertDialog.Title className="text-lg font-semibold">Delete Model</AlertDialog.Title>
          <AlertDialog.Description className="text-muted-foreground text-sm">
            {pending ? deleteModelQuestion(pending.name, pending.boundCount) : ''}
          </AlertDialog.Description>
          <div className="flex justify-end gap-2">
            <Button variant="outline" onClick={onCancel}>
              Cancel
            </Button>
            <Button variant="destructive" onClick={onConfirm}>
              Delete
            </Button>
          </div>
        </AlertDialog.Popup>
      </AlertDialog.Portal>
    </AlertDialog.Root>
  );
}
