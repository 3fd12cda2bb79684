import { Dialog } from '@base-ui/react/dialog';
import type { ReactNode } from 'react';
import type { DialogId } from '../stores/app-view-store';
import { useAppViewStore } from '../stores/app-view-store';
import { dialogBackdropClass, dialogPopupClass } from './dialog-styles';

interface FormDialogProps {
  id: DialogId;
  title: string;
  children: ReactNode;
}

/** A modal dialog open while the view store names it; any dismissal closes it through the store. */
export function FormDialog({ id, title, children }: FormDialogProps) {
  const open = useAppViewStore((state) => state.activeDialog === id);
  const closeDialog = useAppViewStore((state) => state.closeDialog);
  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && closeDialog()}>
      <Dialog.Portal>
        <Dialog.Backdrop className={dialogBackdropClass} />
        <Dialog.Popup data-testid={`${id}-dialog`} className={`${dialogPopupClass} max-w-sm`}>
          <Dialog.Title className="text-lg font-semibold">{title}</Dialog.Title>
          {open && children}
        </Dialog.Popup>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
