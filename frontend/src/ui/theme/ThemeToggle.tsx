import { Moon, Sun } from 'lucide-react';
import { Tip } from '../Tip';
import { useTheme } from './use-theme';

export function ThemeToggle() {
  const { theme, setTheme } = useTheme();
  const dark = theme === 'dark';
  const label = dark
    ? 'Dark theme — click to switch to light'
    : 'Light theme — click to switch to dark';

  return (
    <Tip label={label} side="bottom" delayMs={0}>
      <button
        type="button"
        aria-label={label}
        data-testid="theme-toggle"
        onClick={() => setTheme(dark ? 'light' : 'dark')}
        className="text-muted-foreground hover:bg-muted hover:text-foreground flex size-7 items-center justify-center rounded-md"
      >
        {dark ? <Sun className="size-4" aria-hidden /> : <Moon className="size-4" aria-hidden />}
      </button>
    </Tip>
  );
}
