/** The strip under the panels; its read-outs and badges are still to come. */
export function StatusBar() {
  return (
    <footer
      aria-label="Status bar"
      data-testid="status-bar"
      className="border-border bg-background h-7 shrink-0 border-t"
    />
  );
}
