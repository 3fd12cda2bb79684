import { memo, useLayoutEffect, useRef, useState, type MouseEvent } from 'react';
import { createPortal } from 'react-dom';
import { cn } from '../lib/cn';
import { useEditorStore, type CanvasContextMenu as MenuState } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { contextMenuItems } from './interaction/context-menu-items';
import { placeInsideWindow } from './interaction/menu-placement';

const itemClass =
  'flex w-full cursor-default items-center rounded-sm px-2 py-1.5 text-left text-sm outline-none select-none ' +
  'hover:bg-accent hover:text-accent-foreground focus-visible:bg-accent disabled:pointer-events-none disabled:opacity-50';

function closeMenu() {
  useEditorStore.getState().closeCanvasContextMenu();
}

function closeOnRightClick(event: MouseEvent) {
  event.preventDefault();
  closeMenu();
}

/** The canvas's own context menu, over a transparent layer that closes it on any press. */
export const CanvasContextMenu = memo(function CanvasContextMenu() {
  const menu = useEditorStore((state) => state.canvasContextMenu);
  // Only an open menu follows the document.
  return menu ? <OpenCanvasContextMenu menu={menu} /> : null;
});

function OpenCanvasContextMenu({ menu }: { menu: MenuState }) {
  const project = useProjectStore((state) => state.project);
  const panelRef = useRef<HTMLDivElement>(null);
  const [placed, setPlaced] = useState<{ left: number; top: number } | null>(null);

  // Measured before the browser paints, so the menu never shows outside the window.
  useLayoutEffect(() => {
    const panel = panelRef.current;
    if (!panel) return;
    const { width, height } = panel.getBoundingClientRect();
    setPlaced(
      placeInsideWindow(
        menu.x,
        menu.y,
        { width, height },
        { width: window.innerWidth, height: window.innerHeight },
      ),
    );
  }, [menu]);

  if (!project) return null;

  return createPortal(
    <div
      className="fixed inset-0 z-50"
      data-testid="canvas-context-layer"
      onMouseDown={closeMenu}
      onContextMenu={closeOnRightClick}
    >
      <div
        ref={panelRef}
        role="menu"
        data-testid="canvas-context-menu"
        className="bg-popover text-popover-foreground border-border absolute min-w-40 rounded-md border p-1 shadow-md"
        style={placed ? { left: placed.left, top: placed.top } : { left: menu.x, top: menu.y }}
        onMouseDown={(event) => event.stopPropagation()}
        onContextMenu={(event) => {
          event.stopPropagation();
          event.preventDefault();
        }}
      >
        {contextMenuItems(menu, project.regions).map((item) => (
          <button
            key={item.label}
            type="button"
            role="menuitem"
            disabled={!item.enabled}
            className={cn(itemClass, item.destructive && 'text-destructive')}
            onClick={() => {
              item.run();
              closeMenu();
            }}
          >
            {item.label}
          </button>
        ))}
      </div>
    </div>,
    document.body,
  );
}
