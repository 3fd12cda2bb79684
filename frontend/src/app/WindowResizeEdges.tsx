import type { MouseEvent } from 'react';
import type { ResizeDirection } from '../shell';
import type { WindowControls } from './use-window-controls';

const edges: { direction: ResizeDirection; className: string }[] = [
  { direction: 'North', className: 'top-0 right-1 left-1 h-1 cursor-ns-resize' },
  { direction: 'South', className: 'right-1 bottom-0 left-1 h-1 cursor-ns-resize' },
  { direction: 'West', className: 'top-1 bottom-1 left-0 w-1 cursor-ew-resize' },
  { direction: 'East', className: 'top-1 right-0 bottom-1 w-1 cursor-ew-resize' },
  { direction: 'NorthWest', className: 'top-0 left-0 size-1.5 cursor-nwse-resize' },
  { direction: 'NorthEast', className: 'top-0 right-0 size-1.5 cursor-nesw-resize' },
  { direction: 'SouthWest', className: 'bottom-0 left-0 size-1.5 cursor-nesw-resize' },
  { direction: 'SouthEast', className: 'right-0 bottom-0 size-1.5 cursor-nwse-resize' },
];

/** Strips along the frameless window's edges that start the shell's resize drag. */
export function WindowResizeEdges({ controls }: { controls: WindowControls }) {
  if (!controls.available || controls.maximized) return null;
  const startDrag = (direction: ResizeDirection) => (event: MouseEvent) => {
    if (event.button !== 0) return;
    event.preventDefault();
    controls.startResizeDragging(direction);
  };
  return (
    <>
      {edges.map(({ direction, className }) => (
        <div
          key={direction}
          data-window-resize-edge={direction}
          onMouseDown={startDrag(direction)}
          className={`fixed z-50 ${className}`}
        />
      ))}
    </>
  );
}
