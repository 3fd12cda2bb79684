/** The centred panel of every modal dialog; each adds its own maximum width. */
export const dialogPopupClass =
  'bg-background border-border fixed top-1/2 left-1/2 z-50 grid w-full -translate-x-1/2 -translate-y-1/2 gap-4 rounded-lg border p-6 shadow-lg outline-none';

export const dialogBackdropClass = 'fixed inset-0 z-50 bg-black/50';
