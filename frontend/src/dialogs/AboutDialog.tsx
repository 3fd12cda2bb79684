import { Dialog } from '@base-ui/react/dialog';
import { X } from 'lucide-react';
import { AppLogo } from '../ui/AppLogo';
import { useAppViewStore } from '../stores/app-view-store';
import { dialogBackdropClass, dialogPopupClass } from './dialog-styles';

export function AboutDialog() {
  const open = useAppViewStore((state) => state.activeDialog === 'about');
  const closeDialog = useAppViewStore((state) => state.closeDialog);

  return (
    <Dialog.Root open={open} onOpenChange={(next) => !next && closeDialog()}>
      <Dialog.Portal>
        <Dialog.Backdrop className={dialogBackdropClass} />
        <Dialog.Popup data-testid="about-dialog" className={`${dialogPopupClass} max-w-sm`}>
          <Dialog.Title className="flex items-center gap-3 text-2xl font-semibold">
            <AppLogo size={24} />
            Vorelith
          </Dialog.Title>
          <Dialog.Description className="text-muted-foreground text-sm">
            Die power editor for FloEFD Vorelith projects.
          </Dialog.Description>
          <dl className="grid grid-cols-[auto_1fr] gap-x-6 gap-y-1 text-sm">
            <dt className="text-muted-foreground">Version</dt>
            <dd className="tabular-nums">1.0</dd>
            <dt className="text-muted-foreground">Year</dt>
            <dd className="tabular-nums">2026</dd>
          </dl>
          <Dialog.Close
            aria-label="Close"
            className="text-muted-foreground hover:text-foreground absolute top-4 right-4 rounded-sm"
          >
            <X className="size-4" aria-hidden />
          </Dialog.Close>
        </Dialog.Popup>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
