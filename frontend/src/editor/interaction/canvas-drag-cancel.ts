/**
 * The cancel of the drag in progress that the canvas publishes while it is mounted; it answers whether a
 * drag was running. Escape reaches the drag through it.
 */
export const canvasDragCancel: { current: (() => boolean) | null } = { current: null };
