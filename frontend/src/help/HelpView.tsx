/** The help screen; its documents are still to come. */
export function HelpView() {
  return <section aria-label="Help" data-testid="help-view" className="h-full" />;
}
