import { Button } from '../ui/Button';
import { useAppViewStore } from '../stores/app-view-store';

interface DialogButtonsProps {
  submitLabel: string;
  submitDisabled?: boolean;
}

/** "Cancel", which closes the dialog, and the submit button of the dialog's form. */
export function DialogButtons({ submitLabel, submitDisabled = false }: DialogButtonsProps) {
  const closeDialog = useAppViewStore((state) => state.closeDialog);
  return (
    <div className="flex justify-end gap-2">
      <Button variant="outline" onClick={closeDialog}>
        Cancel
      </Button>
      <Button type="submit" disabled={submitDisabled}>
        {submitLabel}
      </Button>
    </div>
  );
}
