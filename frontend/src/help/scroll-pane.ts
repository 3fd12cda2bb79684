function scrollingAncestor(element: HTMLElement): HTMLElement | null {
  for (let parent = element.parentElement; parent; parent = parent.parentElement) {
    const { overflowY } = getComputedStyle(parent);
    if (overflowY === 'auto' || overflowY === 'scroll') return parent;
  }
  return null;
}

/** Scrolls the nearest scrolling ancestor so that the element sits at its top, less its scroll margin. */
export function scrollPaneToElement(element: HTMLElement) {
  const pane = scrollingAncestor(element);
  if (!pane) return;
  const margin = parseFloat(getComputedStyle(element).scrollMarginTop) || 0;
  pane.scrollTop += element.getBoundingClientRect().top - pane.getBoundingClientRect().top - margin;
}
