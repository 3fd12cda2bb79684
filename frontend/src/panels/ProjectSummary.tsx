import {
  formatAreaMm2,
  formatPercent,
  formatPowerDensity,
  formatWatts,
} from '../lib/number-format';
import { useEditorStore } from '../stores/editor-store';
import { useMetrics } from '../stores/use-metrics';
import { useProjectStore } from '../stores/project-store';
import { summarySuffix } from './summary-suffix';
import { SummaryRow } from './SummaryRow';

const headingClass = 'mb-1.5 text-xs font-medium';

/** The previewed figures of the one selected region that has metrics, else the project's totals. */
export function ProjectSummary() {
  const hasProject = useProjectStore((state) => state.project !== null);
  const regionCount = useProjectStore((state) => state.project?.regions.length ?? 0);
  const selectedIds = useEditorStore((state) => state.selectedRegionIds);
  const temperatureC = useEditorStore((state) => state.previewTemperatureC);
  const factor = useEditorStore((state) => state.powerPreviewFactor);
  const metrics = useMetrics();

  if (!hasProject || !metrics) {
    return <p className="text-muted-foreground text-xs">Computing…</p>;
  }
  const suffix = summarySuffix(temperatureC, factor);
  const selected = metrics.regions.filter((region) => selectedIds.has(region.regionId));
  const region = selected.length === 1 ? selected[0] : undefined;

  if (region) {
    return (
      <div className="flex flex-col gap-1" data-testid="project-summary">
        <h3 className={headingClass}>Computed {suffix}</h3>
        <SummaryRow label="Area" value={`${formatAreaMm2(region.areaM2)} mm²`} />
        <SummaryRow label="Eff.Dyn" value={`${formatWatts(region.effectiveDynamicPowerW)} W`} />
        <SummaryRow label="Leak" value={`${formatWatts(region.leakagePowerW)} W`} />
        <SummaryRow label="Total" value={`${formatWatts(region.totalPowerW)} W`} />
        <SummaryRow
          label="Density"
          value={`${formatPowerDensity(region.powerDensityWPerM2)} W/mm²`}
        />
      </div>
    );
  }
  return (
    <div className="flex flex-col gap-1" data-testid="project-summary">
      <h3 className={headingClass}>Project Summary {suffix}</h3>
      <SummaryRow label="Regions" value={String(regionCount)} />
      <SummaryRow label="Total Dynamic" value={`${formatWatts(metrics.totalDynamicPowerW)} W`} />
      <SummaryRow label="Total Leakage" value={`${formatWatts(metrics.totalLeakagePowerW)} W`} />
      <SummaryRow label="Total Power" value={`${formatWatts(metrics.totalPowerW)} W`} />
      <hr className="border-border my-1" />
      <SummaryRow label="Coverage" value={formatPercent(metrics.coverage.coverageFraction ?? 0)} />
    </div>
  );
}
