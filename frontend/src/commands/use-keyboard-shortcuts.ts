import { useEffect } from 'react';
import { getCommands } from './registry';
import { buildShortcutMap, handleShortcutKeydown } from './shortcut-handler';

/** Installs the registry's keyboard shortcuts on the window while the layout is mounted. */
export function useKeyboardShortcuts(): void {
  useEffect(() => {
    const shortcuts = buildShortcutMap(getCommands());
    const onKeyDown = (event: KeyboardEvent) => handleShortcutKeydown(event, shortcuts);
    window.addEventListener('keydown', onKeyDown, { capture: true });
    return () => window.removeEventListener('keydown', onKeyDown, { capture: true });
  }, []);
}
