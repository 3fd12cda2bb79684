import { AlertDialog } from '@base-ui/react/alert-dialog';
import { Button } from '../app/ui/Button';
import { discardChangesAndClose, saveAndClose } from '../app/close-flow';
import { isCommandEnabled } from '../commands/run-command';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import { dialogBackdropClass, dialogPopupClass } from './dialog-styles';

export function UnsavedChangesDialog() {
  const open = useAppViewStore((state) => state.activeDialog === 'unsaved-changes');
  const closeDialog = useAppViewStore((state) => state.closeDialog);
  // Save's enabled rule reads the project store.
  useProjectStore((state) => state.isDirty);

  return (
    <AlertDialog.Root
      open={open}
      onOpenChange={(next, details) => {
        if (!next && details.reason === 'escape-key') closeDialog();
      }}
    >
      <AlertDialog.Portal>
        <AlertDialog.Backdrop className={dialogBackdropClass} />
        <AlertDialog.Popup
          data-testid="unsaved-changes-dialog"
          className={`${dialogPopupClass} max-w-md`}
        >
          <AlertDialog.Title className="text-lg font-semibold">Unsaved Changes</AlertDialog.Title>
          <AlertDialog.Description className="text-muted-foreground text-sm">
            The current project has unsaved changes. Save before closing?
          </AlertDialog.Description>
          <div className="flex justify-end gap-2">
            <Button variant="outline" onClick={closeDialog}>
              Cancel
            </Button>
            <Button variant="destructive" onClick={() => void discardChangesAndClose()}>
              Don&apos;t Save
            </Button>
            <Button disabled={!isCommandEnabled('file.save')} onClick={() => void saveAndClose()}>
              Save
            </Button>
          </div>
        </AlertDialog.Popup>
      </AlertDialog.Portal>
    </AlertDialog.Root>
  );
}
