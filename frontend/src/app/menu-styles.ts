export const menuItemClass =
  'flex cursor-default items-center justify-between gap-8 rounded-sm px-2 py-1.5 text-sm outline-none select-none ' +
  'data-highlighted:bg-accent data-highlighted:text-accent-foreground data-disabled:opacity-50 ' +
  'data-popup-open:bg-accent';

export const menuPopupClass =
  'bg-popover text-popover-foreground border-border min-w-56 rounded-md border p-1 shadow-md outline-none';
