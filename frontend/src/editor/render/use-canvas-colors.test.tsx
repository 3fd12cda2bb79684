import { act, renderHook, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { ThemeContext } from '../../ui/theme/theme-context';
import type { Theme } from '../../ui/theme/theme';
import { useCanvasColors } from './use-canvas-colors';

const root = document.documentElement;

function renderColors(initialTheme: Theme) {
  let theme = initialTheme;
  const wrapper = ({ children }: { children: ReactNode }) => (
    <ThemeContext.Provider value={{ theme, setTheme: () => {} }}>{children}</ThemeContext.Provider>
  );
  const hook = renderHook(() => useCanvasColors(), { wrapper });
  const switchTheme = (next: Theme) => {
    theme = next;
    hook.rerender();
  };
  return { ...hook, switchTheme };
}

afterEach(() => {
  root.removeAttribute('style');
  root.removeAttribute('class');
});

describe('useCanvasColors', () => {
  it('follows the theme flag', () => {
    const { result, switchTheme } = renderColors('light');
    expect(result.current.isDark).toBe(false);
    switchTheme('dark');
    expect(result.current.isDark).toBe(true);
  });

  it('reads the colours again when the root style changes', async () => {
    root.style.setProperty('--primary', '#111111');
    const { result } = renderColors('light');
    expect(result.current.primary).toBe('#111111');
    act(() => root.style.setProperty('--primary', 'hsl(0 0% 100%)'));
    await waitFor(() => expect(result.current.primary).toBe('rgb(255, 255, 255)'));
  });

  it('keeps the same object when nothing changed', async () => {
    const { result } = renderColors('light');
    const first = result.current;
    act(() => root.classList.add('unrelated'));
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(result.current).toBe(first);
  });
});
