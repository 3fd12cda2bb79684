import { Button } from '../ui/Button';
import { useAppViewStore } from '../stores/app-view-store';
import { AlertDialogFrame } from './AlertDialogFrame';

export function MergeConflictDialog() {
  const closeDialog = useAppViewStore((state) => state.closeDialog);
  return (
    <AlertDialogFrame
      id="merge-conflict"
      title="Merge Conflict"
      text="The selected regions cannot be merged. Ensure they are adjacent and have no overlap conflicts."
      onOpenChange={(next) => !next && closeDialog()}
    >
      <Button onClick={closeDialog}>OK</Button>
    </AlertDialogFrame>
  );
}
