import { AlertDialog } from '@base-ui/react/alert-dialog';
import { Button } from '../app/ui/Button';
import { useAppViewStore } from '../stores/app-view-store';
import { dialogBackdropClass, dialogPopupClass } from './dialog-styles';

export function MergeConflictDialog() {
  const open = useAppViewStore((state) => state.activeDialog === 'merge-conflict');
  const closeDialog = useAppViewStore((state) => state.closeDialog);
  return (
    <AlertDialog.Root open={open} onOpenChange={(next) => !next && closeDialog()}>
      <AlertDialog.Portal>
        <AlertDialog.Backdrop className={dialogBackdropClass} />
        <AlertDialog.Popup
          data-testid="merge-conflict-dialog"
          className={`${dialogPopupClass} max-w-md`}
        >
          <AlertDialog.Title className="text-lg font-semibold">Merge Conflict</AlertDialog.Title>
          <AlertDialog.Description className="text-muted-foreground text-sm">
            The selected regions cannot be merged. Ensure they are adjacent and have no overlap
            conflicts.
          </AlertDialog.Description>
          <div className="flex justify-end">
            <Button onClick={closeDialog}>OK</Button>
          </div>
        </AlertDialog.Popup>
      </AlertDialog.Portal>
    </AlertDialog.Root>
  );
}
