/** The look of every on/off switch. */
export const switchRootClass =
  'bg-input data-checked:bg-primary relative inline-flex h-4.5 w-8 shrink-0 items-center rounded-full transition-colors';

export const switchThumbClass =
  'bg-background block size-3.5 translate-x-0.5 rounded-full shadow transition-transform data-checked:translate-x-4';
