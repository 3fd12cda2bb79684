import {
  formatAreaMm2,
  formatPercent,
  formatPowerDensity,
  formatWatts,
  unshownNumberTip,
} from '../lib/number-format';
import { coverageFraction, type ReadoutValue } from '../lib/readout-values';
import { useEditorStore } from '../stores/editor-store';
import { useMetrics } from '../stores/use-metrics';
import { useProjectStore } from '../stores/project-store';
import { summarySuffix } from './summary-suffix';
import { SummaryRow } from './SummaryRow';

const headingClass = 'mb-1.5 text-xs font-medium';

/** A row of one figure with its unit; a figure that cannot be shown explains its sign in a tooltip. */
function FigureRow(props: {
  label: string;
  value: ReadoutValue;
  format: (value: ReadoutValue) => string;
  unit: string;
}) {
  const { label, value, format, unit } = props;
  return (
    <SummaryRow label={label} value={`${format(value)} ${unit}`} tip={unshownNumberTip(value)} />
  );
}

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
        <FigureRow label="Area" value={region.areaM2} format={formatAreaMm2} unit="mm²" />
        <FigureRow
          label="Eff.Dyn"
          value={region.effectiveDynamicPowerW}
          format={formatWatts}
          unit="W"
        />
        <FigureRow label="Leak" value={region.leakagePowerW} format={formatWatts} unit="W" />
        <FigureRow label="Total" value={region.totalPowerW} format={formatWatts} unit="W" />
        <FigureRow
          label="Density"
          value={region.powerDensityWPerM2}
          format={formatPowerDensity}
          unit="W/mm²"
        />
      </div>
    );
  }
  return (
    <div className="flex flex-col gap-1" data-testid="project-summary">
      <h3 className={headingClass}>Project Summary {suffix}</h3>
      <SummaryRow label="Regions" value={String(regionCount)} />
      <FigureRow
        label="Total Dynamic"
        value={metrics.totalDynamicPowerW}
        format={formatWatts}
        unit="W"
      />
      <FigureRow
        label="Total Leakage"
        value={metrics.totalLeakagePowerW}
        format={formatWatts}
        unit="W"
      />
      <FigureRow label="Total Power" value={metrics.totalPowerW} format={formatWatts} unit="W" />
      <hr className="border-border my-1" />
      <SummaryRow
        label="Coverage"
        value={formatPercent(coverageFraction(metrics))}
        tip={unshownNumberTip(coverageFraction(metrics))}
      />
    </div>
  );
}
