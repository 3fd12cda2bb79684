import { Tooltip } from '@base-ui/react/tooltip';
import { Moon, Sun } from 'lucide-react';
import { useTheme } from './use-theme';

export function ThemeToggle() {
  const { theme, setTheme } = useTheme();
  const dark = theme === 'dark';
  const label = dark
    ? 'Dark theme — click to switch to light'
    : 'Light theme — click to switch to dark';

  return (
    <Tooltip.Root>
      <Tooltip.Trigger
        delay={0}
        aria-label={label}
        data-testid="theme-toggle"
        onClick={() => setTheme(dark ? 'light' : 'dark')}
        className="text-muted-foreground hover:bg-muted hover:text-foreground flex size-7 items-center justify-center rounded-md"
      >
        {dark ? <Sun className="size-4" aria-hidden /> : <Moon className="size-4" aria-hidden />}
      </Tooltip.Trigger>
      <Tooltip.Portal>
        <Tooltip.Positioner side="bottom" sideOffset={6}>
          <Tooltip.Popup className="bg-popover text-popover-foreground border-border rounded-md border px-2 py-1 text-xs shadow-md">
            {label}
          </Tooltip.Popup>
        </Tooltip.Positioner>
      </Tooltip.Portal>
    </Tooltip.Root>
  );
}
