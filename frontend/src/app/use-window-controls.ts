import { useCallback, useEffect, useState } from 'react';
import {
  getCurrentAppWindow,
  isDesktopApp,
  withCurrentWindow,
  type ResizeDirection,
} from '../shell';
import { requestWindowClose } from '../documents/close-flow';

export interface WindowControls {
  available: boolean;
  maximized: boolean;
  minimize: () => void;
  toggleMaximize: () => void;
  close: () => void;
  startResizeDragging: (direction: ResizeDirection) => void;
}

export function useWindowControls(): WindowControls {
  const [available] = useState(isDesktopApp);
  const [maximized, setMaximized] = useState(false);

  useEffect(() => {
    const appWindow = getCurrentAppWindow();
    if (!appWindow) return;
    let mounted = true;
    let stopListening: (() => Promise<void>) | null = null;
    const refresh = () => {
      appWindow.isMaximized().then(
        (value) => mounted && setMaximized(value),
        () => undefined,
      );
    };
    refresh();
    appWindow.onResized(refresh).then(
      (stop) => {
        if (mounted) stopListening = stop;
        else void stop();
      },
      () => undefined,
    );
    return () => {
      mounted = false;
      if (stopListening) void stopListening();
    };
  }, []);

  const minimize = useCallback(() => void withCurrentWindow((w) => w.minimize()), []);
  const toggleMaximize = useCallback(() => void withCurrentWindow((w) => w.toggleMaximize()), []);
  const startResizeDragging = useCallback(
    (direction: ResizeDirection) => void withCurrentWindow((w) => w.startResizeDragging(direction)),
    [],
  );

  return {
    available,
    maximized,
    minimize,
    toggleMaximize,
    close: requestWindowClose,
    startResizeDragging,
  };
}
