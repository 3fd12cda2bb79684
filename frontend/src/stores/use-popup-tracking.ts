import { useCallback, useEffect } from 'react';
import { useAppViewStore } from './app-view-store';

/**
 * The open-change handler of a menu or popover that records in the view store, under `name`, whether
 * it is open, so that the keyboard handler leaves the keys to it. Unmounted, it counts as closed.
 */
export function usePopupTracking(name: string): (open: boolean) => void {
  const setPopupOpen = useAppViewStore((state) => state.setPopupOpen);
  useEffect(() => () => setPopupOpen(name, false), [name, setPopupOpen]);
  return useCallback((open: boolean) => setPopupOpen(name, open), [name, setPopupOpen]);
}
