import { Popover } from '@base-ui/react/popover';
import { Tooltip } from '@base-ui/react/tooltip';
import { memo, useEffect, useState } from 'react';
import { formatPercent, formatWatts, unshownNumberTip } from '../lib/number-format';
import { coverageFraction, sumReadouts } from '../lib/readout-values';
import type { MetricsResult } from '../model/project';
import { useEditorStore } from '../stores/editor-store';
import { useMetrics } from '../stores/use-metrics';
import { useProjectStore } from '../stores/project-store';
import { usePopupTracking } from '../stores/use-popup-tracking';
import { useValidationStore } from '../stores/validation-store';
import { cursorText, leakageText, selectionText, zoomText } from './status-bar-texts';
import { ValidationBadge } from './ValidationBadge';
import { ValidationFindings } from './ValidationFindings';

const separator = <span className="bg-border h-3.5 w-px shrink-0" aria-hidden />;

/** The cursor's position, drawn alone on every pointer move. */
function CursorReadout() {
  const cursor = useEditorStore((state) => state.cursorWorldMm);
  return <span data-testid="status-cursor">{cursorText(cursor)}</span>;
}

/** The selected regions' count and power, drawn alone when the selection changes. */
const SelectionReadout = memo(function SelectionReadout({
  metrics,
}: {
  metrics: MetricsResult | null;
}) {
  const selectedIds = useEditorStore((state) => state.selectedRegionIds);
  const selectedPowerW = sumReadouts(
    (metrics?.regions ?? [])
      .filter((region) => selectedIds.has(region.regionId))
      .map((region) => region.totalPowerW),
  );
  return (
    <span data-testid="status-selection" title={unshownNumberTip(selectedPowerW)}>
      {selectionText(selectedIds.size, selectedPowerW)}
    </span>
  );
});

/** The one-line footer: power totals, coverage, validation, cursor, selection, zoom and save state. */
export function StatusBar() {
  const metrics = useMetrics();
  const regionCount = useProjectStore((state) => state.project?.regions.length ?? 0);
  const isDirty = useProjectStore((state) => state.isDirty);
  const report = useValidationStore((state) => state.report);
  const previewTemperatureC = useEditorStore((state) => state.previewTemperatureC);
  const factor = useEditorStore((state) => state.powerPreviewFactor);
  const zoom = useEditorStore((state) => state.camera.zoom);
  const [findingsOpen, setFindingsOpen] = useState(false);
  const trackFindings = usePopupTracking('findings');
  useEffect(() => trackFindings(findingsOpen), [findingsOpen, trackFindings]);

  // Without metrics every figure reads 0; with them, a figure that overflowed shows its sign.
  const dynamicW = metrics ? metrics.totalDynamicPowerW : 0;
  const leakageW = metrics ? metrics.totalLeakagePowerW : 0;
  const totalW = metrics ? metrics.totalPowerW : 0;
  const coverage = metrics ? coverageFraction(metrics) : 0;

  return (
    <footer
      aria-label="Status bar"
      data-testid="status-bar"
      className="border-border bg-background text-muted-foreground flex h-7 shrink-0 items-center gap-2.5 overflow-hidden border-t px-3 text-xs whitespace-nowrap tabular-nums"
    >
      <span data-testid="status-regions">{regionCount} Regions</span>
      {separator}
      <span data-testid="status-dynamic" title={unshownNumberTip(dynamicW)}>
        {formatWatts(dynamicW)} W Dyn
      </span>
      <span className="hidden items-center gap-2.5 sm:flex">
        {separator}
        <span data-testid="status-leakage" title={unshownNumberTip(leakageW)}>
          {leakageText(leakageW, previewTemperatureC, factor)}
        </span>
      </span>
      {separator}
      <span data-testid="status-total" title={unshownNumberTip(totalW)}>
        {formatWatts(totalW)} W Total
      </span>
      <span className="hidden items-center gap-2.5 md:flex">
        {separator}
        <span data-testid="status-coverage" title={unshownNumberTip(coverage)}>
          {formatPercent(coverage)} coverage
        </span>
      </span>
      {separator}
      <Popover.Root open={findingsOpen} onOpenChange={setFindingsOpen}>
        <Tooltip.Root>
          <Tooltip.Trigger
            delay={0}
            data-testid="validation-badge"
            className="hover:bg-muted flex h-5 items-center rounded px-1"
            render={<Popover.Trigger />}
          >
            <ValidationBadge
              errorCount={report?.errorCount ?? 0}
              warningCount={report?.warningCount ?? 0}
            />
          </Tooltip.Trigger>
          <Tooltip.Portal>
            <Tooltip.Positioner side="top" sideOffset={6}>
              <Tooltip.Popup className="bg-popover text-popover-foreground border-border rounded-md border px-2 py-1 text-xs shadow-md">
                Click to view validation details
              </Tooltip.Popup>
            </Tooltip.Positioner>
          </Tooltip.Portal>
        </Tooltip.Root>
        <Popover.Portal>
          <Popover.Positioner side="top" align="start" sideOffset={6} className="z-50">
            <Popover.Popup
              aria-label="Validation findings"
              className="bg-popover text-popover-foreground border-border max-h-80 w-96 max-w-[calc(100vw-1rem)] overflow-y-auto rounded-md border p-1 shadow-md outline-none"
            >
              <ValidationFindings
                issues={report?.issues ?? []}
                onFollow={() => setFindingsOpen(false)}
              />
            </Popover.Popup>
          </Popover.Positioner>
        </Popover.Portal>
      </Popover.Root>

      <span className="ml-auto flex items-center gap-2.5">
        <span className="hidden items-center gap-2.5 lg:flex">
          <CursorReadout />
          {separator}
        </span>
        <SelectionReadout metrics={metrics} />
        {separator}
        <span data-testid="status-zoom">{zoomText(zoom)}</span>
        {separator}
        <span
          data-testid="status-save-state"
          className={
            isDirty
              ? 'border-border text-foreground rounded border px-1.5 leading-4'
              : 'bg-secondary text-secondary-foreground rounded px-1.5 leading-4'
          }
        >
          {isDirty ? 'Unsaved' : 'Saved'}
        </span>
      </span>
    </footer>
  );
}
