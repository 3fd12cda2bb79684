import { useState, type FormEvent } from 'react';
import { useAppViewStore } from '../stores/app-view-store';

/**
 * The submit handler of a dialog's form: runs the action, closes the dialog when it reports success, and
 * ignores further presses while it runs (a second split or grid change would act on a stale state).
 */
export function useDialogSubmit(action: () => boolean | Promise<boolean>) {
  const [busy, setBusy] = useState(false);
  const onSubmit = (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    setBusy(true);
    void Promise.resolve(action()).then((done) => {
      setBusy(false);
      if (done) useAppViewStore.getState().closeDialog();
    });
  };
  return { busy, onSubmit };
}
