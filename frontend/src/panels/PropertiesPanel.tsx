/** The right panel; its project summary and region properties are still to come. */
export function PropertiesPanel() {
  return <aside aria-label="Properties" data-testid="properties" className="h-full" />;
}
