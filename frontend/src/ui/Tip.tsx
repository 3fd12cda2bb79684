import { Tooltip } from '@base-ui/react/tooltip';
import type { ReactElement } from 'react';

interface TipProps {
  label: string;
  /** The element that shows the tip on hover and focus; it keeps its own behaviour. */
  children: ReactElement;
  /** Where the tip opens beside its trigger. */
  side?: 'top' | 'bottom';
  /** How long the pointer rests on the trigger before the tip opens, in milliseconds. */
  delayMs?: number;
}

/** A tooltip beside its trigger, above it unless told otherwise. */
export function Tip({ label, children, side = 'top', delayMs = 300 }: TipProps) {
  return (
    <Tooltip.Root>
      <Tooltip.Trigger delay={delayMs} render={children} />
      <Tooltip.Portal>
        <Tooltip.Positioner side={side} sideOffset={6}>
          <Tooltip.Popup className="bg-popover text-popover-foreground border-border z-50 rounded-md border px-2 py-1 text-xs shadow-md">
            {label}
          </Tooltip.Popup>
        </Tooltip.Positioner>
      </Tooltip.Portal>
    </Tooltip.Root>
  );
}
