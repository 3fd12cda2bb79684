import { toast } from 'sonner';

/** One warning toast holding all warnings of a result, when it has any. */
export function toastWarnings(warnings: string[]): void {
  if (warnings.length > 0) toast.warning(warnings.join(' '));
}

/** The toast of a failed action: an Error's own message, else the action's text. */
export function toastFailure(failure: unknown, fallback: string): void {
  toast.error(failure instanceof Error ? failure.message : fallback);
}
