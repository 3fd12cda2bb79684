import { AlertDialog } from '@base-ui/react/alert-dialog';
import type { ReactNode } from 'react';
import type { DialogId } from '../stores/app-view-store';
import { useAppViewStore } from '../stores/app-view-store';
import { dialogBackdropClass, dialogPopupClass } from './dialog-styles';

interface AlertDialogFrameProps {
  id: DialogId;
  title: string;
  text: string;
  /** What the dialog does when the user dismisses it or the library closes it. */
  onOpenChange: AlertDialog.Root.Props['onOpenChange'];
  /** The buttons, in a row at the bottom right. */
  children: ReactNode;
}

/** An alert open while the view store names it: a title, a text and its buttons; no close button. */
export function AlertDialogFrame({
  id,
  title,
  text,
  onOpenChange,
  children,
}: AlertDialogFrameProps) {
  const open = useAppViewStore((state) => state.activeDialog === id);
  return (
    <AlertDialog.Root open={open} onOpenChange={onOpenChange}>
      <AlertDialog.Portal>
        <AlertDialog.Backdrop className={dialogBackdropClass} />
        <AlertDialog.Popup data-testid={`${id}-dialog`} className={`${dialogPopupClass} max-w-md`}>
          <AlertDialog.Title className="text-lg font-semibold">{title}</AlertDialog.Title>
          <AlertDialog.Description className="text-muted-foreground text-sm">
            {text}
          </AlertDialog.Description>
          <div className="flex justify-end gap-2">{children}</div>
        </AlertDialog.Popup>
      </AlertDialog.Portal>
    </AlertDialog.Root>
  );
}
