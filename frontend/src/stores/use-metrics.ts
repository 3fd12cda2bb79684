import { useEffect, useMemo, useState } from 'react';
import { applyPowerPreviewFactor } from '../lib/power-preview';
import type { MetricsResult } from '../model/project';
import { useEditorStore } from './editor-store';
import { requestMetrics } from './metrics-requests';
import { useProjectStore } from './project-store';

/**
 * The metrics of the open project at the preview temperature, previewed with the power preview factor; null
 * until the first answer and after a failed request. Each view holding it keeps its own answer; the
 * requests are shared between the views.
 */
export function useMetrics(): MetricsResult | null {
  const project = useProjectStore((state) => state.project);
  const previewTemperatureC = useEditorStore((state) => state.previewTemperatureC);
  const factor = useEditorStore((state) => state.powerPreviewFactor);
  const [kept, setKept] = useState<MetricsResult | null>(null);

  useEffect(() => {
    if (!project) return;
    // Answers are taken as they arrive: the back end answers in the order of the requests.
    requestMetrics(project, previewTemperatureC).then(setKept, () => setKept(null));
  }, [project, previewTemperatureC]);

  return useMemo(
    () => (project && kept ? applyPowerPreviewFactor(kept, factor) : null),
    [project, kept, factor],
  );
}
