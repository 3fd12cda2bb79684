import { useCallback, useEffect } from 'react';
import { create } from 'zustand';
import { useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { fitViewToDie } from './viewport/fit';
import { defaultBasePixelsPerMeter } from './viewport/viewport';
import type { ElementSize } from './use-element-size';

/** The view is fitted once it measures at least this much in both directions. */
const minFitSidePx = 10;

/** The text that identifies the shown document: its path ("unsaved" without one) and its name. */
export function documentKey(filePath: string | null, projectName: string): string {
  return `${filePath ?? 'unsaved'}:${projectName}`;
}

interface LastFit {
  key: string | null;
  basePixelsPerMeter: number;
}

/**
 * The last fit outlives the view, so that returning from the help screen shows the die as it was
 * left: the camera in the editor store is measured against this scale.
 */
const useLastFit = create<LastFit>()(() => ({
  key: null,
  basePixelsPerMeter: defaultBasePixelsPerMeter,
}));

export interface DieViewFit {
  basePixelsPerMeter: number;
  fit: () => void;
}

/** Fits the die into the view whenever another document is shown, and on demand. */
export function useDieViewFit(size: ElementSize): DieViewFit {
  const key = useProjectStore((state) =>
    state.project ? documentKey(state.filePath, state.project.projectName) : null,
  );
  const basePixelsPerMeter = useLastFit((state) => state.basePixelsPerMeter);

  const fit = useCallback(() => {
    const project = useProjectStore.getState().project;
    if (!project) return;
    const { die } = project;
    const view = fitViewToDie(
      die.lengthXM,
      die.widthYM,
      die.originXM,
      die.originYM,
      size.width,
      size.height,
    );
    useLastFit.setState({ basePixelsPerMeter: view.basePixelsPerMeter });
    useEditorStore.getState().setCamera(view.camera);
  }, [size.width, size.height]);

  useEffect(() => {
    if (key === null || key === useLastFit.getState().key) return;
    if (size.width < minFitSidePx || size.height < minFitSidePx) return;
    useLastFit.setState({ key });
    fit();
  }, [key, size.width, size.height, fit]);

  return { basePixelsPerMeter, fit };
}
