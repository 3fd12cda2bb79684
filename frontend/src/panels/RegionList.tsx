import { Zap } from 'lucide-react';
import { useEffect, useRef, type KeyboardEvent } from 'react';
import { runCommand } from '../commands/run-command';
import { regionHasLeakageModel } from '../editor/render/leakage-binding';
import { formatPlainNumber, formatWatts } from '../lib/number-format';
import { cn } from '../lib/cn';
import { useEditorStore } from '../stores/editor-store';
import { useMetrics } from '../stores/use-metrics';
import { useProjectStore } from '../stores/project-store';

function deleteOnKey(event: KeyboardEvent<HTMLButtonElement>) {
  const isDelete = event.key === 'Delete' || event.key === 'Del';
  if (!isDelete || useEditorStore.getState().selectedRegionIds.size === 0) return;
  event.preventDefault();
  event.stopPropagation();
  void runCommand('edit.delete');
}

export function RegionList() {
  const regions = useProjectStore((state) => state.project?.regions);
  const selectedIds = useEditorStore((state) => state.selectedRegionIds);
  const temperatureC = useEditorStore((state) => state.previewTemperatureC);
  const metrics = useMetrics();
  const rows = useRef(new Map<string, HTMLButtonElement>());

  useEffect(() => {
    const first = regions?.find((region) => selectedIds.has(region.id));
    if (!first) return;
    const frame = requestAnimationFrame(() =>
      rows.current.get(first.id)?.scrollIntoView({ behavior: 'smooth', block: 'nearest' }),
    );
    return () => cancelAnimationFrame(frame);
  }, [regions, selectedIds]);

  if (!regions || regions.length === 0) {
    return <p className="text-muted-foreground text-xs">No regions</p>;
  }
  const totalPowerW = new Map(metrics?.regions.map((m) => [m.regionId, m.totalPowerW]));
  const powerTip = `Total power @ ${formatPlainNumber(temperatureC)}°C: Pdyn×DVFS + Pleak`;

  return (
    <ul className="-mx-1 flex flex-col" data-testid="region-list">
      {regions.map((region) => (
        <li key={region.id}>
          <button
            type="button"
            ref={(element) => {
              if (element) rows.current.set(region.id, element);
              else rows.current.delete(region.id);
            }}
            aria-pressed={selectedIds.has(region.id)}
            onClick={() => useEditorStore.getState().setSelectedRegionIds(new Set([region.id]))}
            onKeyDown={deleteOnKey}
            className={cn(
              'hover:bg-sidebar-accent flex h-7 w-full items-center gap-2 rounded-md px-1 text-left text-xs',
              selectedIds.has(region.id) && 'bg-sidebar-accent text-sidebar-accent-foreground',
            )}
          >
            <span
              className="border-border size-3 shrink-0 rounded-sm border"
              style={{ backgroundColor: region.color }}
              aria-hidden
            />
            <span className="min-w-0 flex-1 truncate">{region.name}</span>
            <span className="flex shrink-0 items-center gap-1 tabular-nums" title={powerTip}>
              {regionHasLeakageModel(region) && (
                <Zap className="size-3 text-amber-500" aria-label="Leakage model assigned" />
              )}
              {formatWatts(
                totalPowerW.get(region.id) ?? region.dynamicPowerW * region.deratingFactor,
              )}
            </span>
          </button>
        </li>
      ))}
    </ul>
  );
}
