import { askDialog } from '../shell';

/** A warning question with its own proceed button and "Cancel"; true only for the proceed button. */
export function askWarning(title: string, message: string, proceedLabel: string): Promise<boolean> {
  return askDialog(message, {
    title,
    kind: 'warning',
    okLabel: proceedLabel,
    cancelLabel: 'Cancel',
  });
}
