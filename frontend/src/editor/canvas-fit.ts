/** The fit of the die to the view that the canvas publishes while it is mounted. */
export const canvasFit: { current: (() => void) | null } = { current: null };
