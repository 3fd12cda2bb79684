import { useCallback, useEffect, useState } from 'react';
import { usePanelRef, type PanelSize } from 'react-resizable-panels';

interface SidePanelOptions {
  /** Ctrl+Shift+B toggles the panel when true, Ctrl+B when false. */
  shiftKey: boolean;
}

export interface SidePanel {
  panelRef: ReturnType<typeof usePanelRef>;
  collapsed: boolean;
  toggle: () => void;
  onResize: (size: PanelSize) => void;
}

/** A collapsible side panel with its toggle and its chord, which works inside text fields too. */
export function useSidePanel({ shiftKey }: SidePanelOptions): SidePanel {
  const panelRef = usePanelRef();
  const [collapsed, setCollapsed] = useState(false);

  const toggle = useCallback(() => {
    const panel = panelRef.current;
    if (!panel) return;
    if (panel.isCollapsed()) panel.expand();
    else panel.collapse();
  }, [panelRef]);

  const onResize = useCallback((size: PanelSize) => setCollapsed(size.inPixels < 1), []);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey !== shiftKey) return;
      if (event.key.toLowerCase() !== 'b') return;
      event.preventDefault();
      toggle();
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [shiftKey, toggle]);

  return { panelRef, collapsed, toggle, onResize };
}

export function useSidebarLayout(): SidePanel {
  return useSidePanel({ shiftKey: false });
}

export function usePropertiesLayout(): SidePanel {
  return useSidePanel({ shiftKey: true });
}
