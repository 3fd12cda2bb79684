import { useEffect } from 'react';
import { isDesktopApp } from '../shell';

/** In the shell, the web view's own context menu stays only where text is edited. */
export function useContextMenuSuppression(): void {
  useEffect(() => {
    if (!isDesktopApp()) return;
    const onContextMenu = (event: MouseEvent) => {
      const target = event.target instanceof Element ? event.target : null;
      if (target?.closest('input, textarea, [contenteditable="true"]')) return;
      event.preventDefault();
    };
    document.addEventListener('contextmenu', onContextMenu);
    return () => document.removeEventListener('contextmenu', onContextMenu);
  }, []);
}
