/** The left panel; its die settings, lists and power preview are still to come. */
export function Sidebar() {
  return <aside aria-label="Sidebar" data-testid="sidebar" className="h-full" />;
}
