import { Copy, Minus, Square, X } from 'lucide-react';
import type { MouseEvent, ReactNode } from 'react';
import { cn } from '../lib/cn';
import type { WindowControls } from './use-window-controls';

interface WindowButtonProps {
  name: string;
  onClick: () => void;
  danger?: boolean;
  children: ReactNode;
}

function WindowButton({ name, onClick, danger = false, children }: WindowButtonProps) {
  const click = (event: MouseEvent) => {
    event.stopPropagation();
    onClick();
  };
  return (
    <button
      type="button"
      title={name}
      aria-label={name}
      onClick={click}
      className={cn(
        'window-control-button text-foreground flex w-11 items-center justify-center',
        danger ? 'hover:bg-destructive hover:text-white' : 'hover:bg-muted hover:text-foreground',
      )}
    >
      {children}
    </button>
  );
}

export function WindowButtons({ controls }: { controls: WindowControls }) {
  const maximizeName = controls.maximized ? 'Restore Down' : 'Maximize';
  return (
    <div className="window-controls flex h-full">
      <WindowButton name="Minimize" onClick={controls.minimize}>
        <Minus className="size-4" aria-hidden />
      </WindowButton>
      <WindowButton name={maximizeName} onClick={controls.toggleMaximize}>
        {controls.maximized ? (
          <Copy className="size-3.5" aria-hidden />
        ) : (
          <Square className="size-3.5" aria-hidden />
        )}
      </WindowButton>
      <WindowButton name="Close" onClick={controls.close} danger>
        <X className="size-4" aria-hidden />
      </WindowButton>
    </div>
  );
}
