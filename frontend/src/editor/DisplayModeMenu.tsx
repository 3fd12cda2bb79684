import { Menu } from '@base-ui/react/menu';
import { Check, ChevronUp } from 'lucide-react';
import { memo } from 'react';
import type { DisplayMode } from '../model/display-mode';
import { useEditorStore } from '../stores/editor-store';
import { usePopupTracking } from '../stores/use-popup-tracking';
import { displayModeLabels, displayModes } from './render/display-mode-labels';

const itemClass =
  'flex cursor-default items-center gap-2 rounded-sm py-1.5 pr-3 pl-2 text-sm outline-none select-none ' +
  'data-highlighted:bg-accent data-highlighted:text-accent-foreground';

/**
 * The small button at the view's lower-left corner that chooses how regions are coloured; the view's
 * renders for commits leave it alone.
 */
export const DisplayModeMenu = memo(function DisplayModeMenu() {
  const displayMode = useEditorStore((state) => state.displayMode);
  const setDisplayMode = useEditorStore((state) => state.setDisplayMode);
  const onOpenChange = usePopupTracking('display-mode');

  return (
    <Menu.Root onOpenChange={onOpenChange}>
      <Menu.Trigger
        data-testid="display-mode-menu"
        className="bg-background/90 border-border hover:bg-muted data-popup-open:bg-muted absolute bottom-3 left-3 flex h-7 items-center gap-1 rounded-md border px-2 text-xs shadow-sm outline-none select-none"
      >
        {displayModeLabels[displayMode]}
        <ChevronUp className="size-3.5" aria-hidden />
      </Menu.Trigger>
      <Menu.Portal>
        <Menu.Positioner className="z-50 outline-none" side="top" align="start" sideOffset={4}>
          <Menu.Popup className="bg-popover text-popover-foreground border-border min-w-40 rounded-md border p-1 shadow-md outline-none">
            <Menu.RadioGroup
              value={displayMode}
              onValueChange={(mode: DisplayMode) => setDisplayMode(mode)}
            >
              {displayModes.map((mode) => (
                <Menu.RadioItem key={mode} value={mode} className={itemClass} closeOnClick>
                  <span className="flex size-3.5 items-center justify-center">
                    <Menu.RadioItemIndicator>
                      <Check className="size-3.5" aria-hidden />
                    </Menu.RadioItemIndicator>
                  </span>
                  {displayModeLabels[mode]}
                </Menu.RadioItem>
              ))}
            </Menu.RadioGroup>
          </Menu.Popup>
        </Menu.Positioner>
      </Menu.Portal>
    </Menu.Root>
  );
});
