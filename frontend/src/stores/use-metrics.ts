import { useEffect, useMemo, useState } from 'react';
import { derivedPerSetting } from '../lib/derived-cache';
import { applyPowerPreviewFactor } from '../lib/power-preview';
import type { MetricsResult, VorelithProject } from '../model/project';
import { useEditorStore } from './editor-store';
import { requestMetrics } from './metrics-requests';
import { useProjectStore } from './project-store';

// The views share their answers, so each answer is previewed once for a factor, not once per view.
const previewedMetrics = derivedPerSetting((kept: MetricsResult, factor: number) =>
  applyPowerPreviewFactor(kept, factor),
);

/**
 * The metrics of the open project at the preview temperature, previewed with the power preview factor; null
 * until the first answer and after a failed request. Each view holding it keeps its own answer; the
 * requests are shared between the views. A change of the document asks again without drawing the view:
 * only an answer does.
 */
export function useMetrics(): MetricsResult | null {
  const hasProject = useProjectStore((state) => state.project !== null);
  const previewTemperatureC = useEditorStore((state) => state.previewTemperatureC);
  const factor = useEditorStore((state) => state.powerPreviewFactor);
  const [kept, setKept] = useState<MetricsResult | null>(null);

  useEffect(() => {
    // Answers are taken as they arrive: the back end answers in the order of the requests.
    const ask = (project: VorelithProject | null) => {
      if (project) requestMetrics(project, previewTemperatureC).then(setKept, () => setKept(null));
    };
    ask(useProjectStore.getState().project);
    return useProjectStore.subscribe((state, previous) => {
      if (state.project !== previous.project) ask(state.project);
    });
  }, [previewTemperatureC]);

  return useMemo(
    () => (hasProject && kept ? previewedMetrics(kept, factor) : null),
    [hasProject, kept, factor],
  );
}
