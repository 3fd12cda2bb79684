import { canvasColorFromCss } from './css-color';

/** The theme's colours as the canvas draws them. */
export interface CanvasColors {
  background: string;
  foreground: string;
  border: string;
  mutedForeground: string;
  primary: string;
  destructive: string;
  isDark: boolean;
}

/** Reads the theme variables from the root element's computed style. */
export function readCanvasColors(isDark: boolean): CanvasColors {
  const style = getComputedStyle(document.documentElement);
  const read = (name: string) => canvasColorFromCss(style.getPropertyValue(name));
  return {
    background: read('--background'),
    foreground: read('--foreground'),
    border: read('--border'),
    mutedForeground: read('--muted-foreground'),
    primary: read('--primary'),
    destructive: read('--destructive'),
    isDark,
  };
}
