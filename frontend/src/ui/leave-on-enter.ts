import type { KeyboardEvent } from 'react';

/** Enter leaves the field, so the field's leave handler commits. */
export function leaveOnEnter(event: KeyboardEvent<HTMLInputElement>): void {
  if (event.key === 'Enter') event.currentTarget.blur();
}
