/** The look of the panels' text and number fields. */
export const fieldClass =
  'border-input bg-background h-7 w-full min-w-0 rounded-md border px-2 text-xs tabular-nums outline-none ' +
  'focus-visible:border-ring focus-visible:ring-ring/50 focus-visible:ring-[3px] disabled:opacity-50';

export const fieldLabelClass = 'text-muted-foreground text-xs';
