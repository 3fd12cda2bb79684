export const genericFailureMessage = 'Operation failed. Please try again.';

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null;
}

/** The text shown for a rejected command: an AppError's message, an argument error's text, or a generic one. */
export function toErrorMessage(error: unknown): string {
  if (typeof error === 'string') return error;
  if (!isRecord(error)) return genericFailureMessage;
  if (typeof error.message === 'string') return error.message;
  if (typeof error.kind === 'string') {
    // Older error objects carried the message under a member named after their kind.
    for (const member of ['message', 'Geometry', 'Export', 'Io', 'Format']) {
      if (member in error) {
        const value = error[member];
        return typeof value === 'string' ? value : error.kind;
      }
    }
    return error.kind;
  }
  return genericFailureMessage;
}
