import { Button } from '../ui/Button';
import { discardChangesAndClose, saveAndClose } from '../documents/close-flow';
import { isCommandEnabled } from '../runner/run-command';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import { AlertDialogFrame } from './AlertDialogFrame';

export function UnsavedChangesDialog() {
  const closeDialog = useAppViewStore((state) => state.closeDialog);
  // Save's enabled rule reads the project store.
  useProjectStore((state) => state.isDirty);

  return (
    <AlertDialogFrame
      id="unsaved-changes"
      title="Unsaved Changes"
      text="The current project has unsaved changes. Save before closing?"
      onOpenChange={(next, details) => {
        if (!next && details.reason === 'escape-key') closeDialog();
      }}
    >
      <Button variant="outline" onClick={closeDialog}>
        Cancel
      </Button>
      <Button variant="destructive" onClick={() => void discardChangesAndClose()}>
        Don&apos;t Save
      </Button>
      <Button disabled={!isCommandEnabled('file.save')} onClick={() => void saveAndClose()}>
        Save
      </Button>
    </AlertDialogFrame>
  );
}
