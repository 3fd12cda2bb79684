import { useCallback, useRef, useSyncExternalStore } from 'react';
import { useTheme } from '../../ui/theme/use-theme';
import { readCanvasColors, type CanvasColors } from './canvas-colors';

function sameColors(a: CanvasColors, b: CanvasColors): boolean {
  return (Object.keys(a) as (keyof CanvasColors)[]).every((key) => a[key] === b[key]);
}

/** Theme switches and style edits show on the root element's class and style attributes. */
function subscribeToRootStyle(onChange: () => void): () => void {
  const observer = new MutationObserver(onChange);
  observer.observe(document.documentElement, {
    attributes: true,
    attributeFilter: ['class', 'style'],
  });
  return () => observer.disconnect();
}

/**
 * The canvas colours of the current theme. A read that finds every colour unchanged gives back the
 * same object, so it causes no redraw.
 */
export function useCanvasColors(): CanvasColors {
  const isDark = useTheme().theme === 'dark';
  const last = useRef<CanvasColors | null>(null);
  const read = useCallback(() => {
    const next = readCanvasColors(isDark);
    if (last.current && sameColors(last.current, next)) return last.current;
    last.current = next;
    return next;
  }, [isDark]);
  return useSyncExternalStore(subscribeToRootStyle, read);
}
