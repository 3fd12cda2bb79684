export type Theme = 'light' | 'dark';

export const themeStorageKey = 'theme';

const noTransitionsCss =
  '*,*::before,*::after{-webkit-transition:none!important;transition:none!important}';

/**
 * The theme a stored value stands for: "light" and "dark" as they are, "system" by the system's colour
 * scheme at this moment, anything else (or nothing) the default.
 */
export function resolveStoredTheme(value: string | null, defaultTheme: Theme): Theme {
  if (value === 'light' || value === 'dark') return value;
  if (value === 'system') {
    return window.matchMedia('(prefers-color-scheme: dark)').matches ? 'dark' : 'light';
  }
  return defaultTheme;
}

export function readStoredTheme(storageKey: string, defaultTheme: Theme): Theme {
  let stored: string | null = null;
  try {
    stored = localStorage.getItem(storageKey);
  } catch {
    // Storage that cannot be read counts as empty.
  }
  return resolveStoredTheme(stored, defaultTheme);
}

/** Puts the theme class and colour scheme on the root element, with transitions off while it switches. */
export function applyThemeToDocument(theme: Theme, disableTransitions: boolean): void {
  const root = document.documentElement;
  const style = disableTransitions ? document.createElement('style') : null;
  if (style) {
    style.textContent = noTransitionsCss;
    document.head.append(style);
  }
  root.classList.remove('light', 'dark');
  root.classList.add(theme);
  root.style.colorScheme = theme;
  if (style) {
    // Force a style computation so the switch happens while transitions are off.
    void window.getComputedStyle(document.body).opacity;
    requestAnimationFrame(() => requestAnimationFrame(() => style.remove()));
  }
}

/** Puts the stored theme on the page at once, so that the first paint already has it. */
export function applyStoredTheme(storageKey: string, defaultTheme: Theme): void {
  applyThemeToDocument(readStoredTheme(storageKey, defaultTheme), false);
}
