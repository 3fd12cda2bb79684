import { act, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ThemeProvider } from './ThemeProvider';
import { ThemeToggle } from './ThemeToggle';
import { applyStoredTheme, resolveStoredTheme } from './theme';
import { useTheme } from './use-theme';

function prefersDark(dark: boolean) {
  vi.spyOn(window, 'matchMedia').mockReturnValue({ matches: dark } as MediaQueryList);
}

beforeEach(() => localStorage.clear());
afterEach(() => document.documentElement.classList.remove('light', 'dark'));

describe('the stored theme', () => {
  it.each([
    ['light', false, 'light'],
    ['dark', false, 'dark'],
    ['system', true, 'dark'],
    ['system', false, 'light'],
    ['Dark', true, 'light'],
    [null, true, 'light'],
  ] as const)('%j with a dark system %s gives %s', (stored, dark, expected) => {
    prefersDark(dark);
    expect(resolveStoredTheme(stored, 'light')).toBe(expected);
  });
});

describe('applyStoredTheme', () => {
  it('puts the stored theme on the page at once, before anything renders', () => {
    localStorage.setItem('theme', 'dark');
    applyStoredTheme('theme', 'light');
    const root = document.documentElement;
    expect([root.classList.contains('dark'), root.style.colorScheme]).toEqual([true, 'dark']);
  });
});

describe('ThemeProvider', () => {
  it('applies the stored theme to the root element and its colour scheme', () => {
    localStorage.setItem('theme', 'dark');
    render(<ThemeProvider>x</ThemeProvider>);
    const root = document.documentElement;
    expect([root.classList.contains('dark'), root.style.colorScheme]).toEqual([true, 'dark']);
  });

  it('stores the theme the switch sets and names the next one', () => {
    render(
      <ThemeProvider>
        <ThemeToggle />
      </ThemeProvider>,
    );
    const toggle = screen.getByRole('button', { name: 'Light theme — click to switch to dark' });
    act(() => toggle.click());
    expect(localStorage.getItem('theme')).toBe('dark');
    expect(document.documentElement.classList.contains('dark')).toBe(true);
    expect(document.documentElement.classList.contains('light')).toBe(false);
    screen.getByRole('button', { name: 'Dark theme — click to switch to light' });
  });

  it('shows its tooltip below the switch as soon as the pointer rests on it', async () => {
    render(
      <ThemeProvider>
        <ThemeToggle />
      </ThemeProvider>,
    );
    const toggle = screen.getByTestId('theme-toggle');
    fireEvent.pointerEnter(toggle, { pointerType: 'mouse' });
    fireEvent.mouseEnter(toggle);
    fireEvent.mouseMove(toggle);
    const tip = await screen.findByText(
      'Light theme — click to switch to dark',
      {},
      { timeout: 50 },
    );
    expect(tip.getAttribute('data-side')).toBe('bottom');
  });

  it('follows a change of the theme made in another window without storing it again', () => {
    const { result } = renderHook(useTheme, { wrapper: ThemeProvider });
    const setItem = vi.spyOn(Storage.prototype, 'setItem');
    act(() => {
      window.dispatchEvent(new StorageEvent('storage', { key: 'theme', newValue: 'dark' }));
    });
    expect(result.current.theme).toBe('dark');
    act(() => {
      window.dispatchEvent(new StorageEvent('storage', { key: 'other', newValue: 'light' }));
    });
    expect(result.current.theme).toBe('dark');
    expect(setItem).not.toHaveBeenCalled();
  });

  it('refuses useTheme outside the provider', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(() => renderHook(useTheme)).toThrow('useTheme 必须在 <ThemeProvider> 内部使用');
  });
});
