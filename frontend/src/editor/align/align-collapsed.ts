const storageKey = 'vorelith:align-toolbar-collapsed';

/** Whether the Align section was left collapsed; absent, unreadable or any other value means expanded. */
export function readAlignCollapsed(): boolean {
  try {
    return localStorage.getItem(storageKey) === '1';
  } catch {
    return false;
  }
}

export function storeAlignCollapsed(collapsed: boolean): void {
  try {
    localStorage.setItem(storageKey, collapsed ? '1' : '0');
  } catch {
    // Storage may be full or refused; the section still toggles for this session.
  }
}
