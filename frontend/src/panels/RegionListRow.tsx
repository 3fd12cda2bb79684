import { Zap } from 'lucide-react';
import { memo, type KeyboardEvent } from 'react';
import { runCommand } from '../runner/run-command';
import { cn } from '../lib/cn';
import { regionDisplayColor } from '../lib/hex-color';
import { formatWatts, unshownNumberTip } from '../lib/number-format';
import type { ReadoutValue } from '../lib/readout-values';
import { useEditorStore } from '../stores/editor-store';

function deleteOnKey(event: KeyboardEvent<HTMLButtonElement>) {
  const isDelete = event.key === 'Delete' || event.key === 'Del';
  if (!isDelete || useEditorStore.getState().selectedRegionIds.size === 0) return;
  event.preventDefault();
  event.stopPropagation();
  void runCommand('edit.delete');
}

interface RegionListRowProps {
  id: string;
  name: string;
  color: string;
  hasLeakageModel: boolean;
  powerW: ReadoutValue;
  powerTip: string;
  registerRow: (id: string, element: HTMLButtonElement | null) => void;
}

/**
 * One row of the region list; it renders again only when one of the values it shows changes, its
 * selection among them: a new selection draws the rows whose state it changes, a moved outline none.
 */
export const RegionListRow = memo(function RegionListRow({
  id,
  name,
  color,
  hasLeakageModel,
  powerW,
  powerTip,
  registerRow,
}: RegionListRowProps) {
  const selected = useEditorStore((state) => state.selectedRegionIds.has(id));
  return (
    <li>
      <button
        type="button"
        ref={(element) => registerRow(id, element)}
        aria-pressed={selected}
        onClick={() => useEditorStore.getState().setSelectedRegionIds(new Set([id]))}
        onKeyDown={deleteOnKey}
        className={cn(
          'flex h-7 w-full items-center gap-2 rounded-md border px-1 text-left text-xs',
          // The dark theme's blue stands off the sidebar too little alone: its ring outlines the row.
          selected
            ? 'bg-sidebar-primary text-sidebar-primary-foreground border-sidebar-primary dark:border-sidebar-ring'
            : 'hover:bg-sidebar-accent border-transparent',
        )}
      >
        <span
          className="border-border size-3 shrink-0 rounded-sm border"
          style={{ backgroundColor: regionDisplayColor(color) }}
          aria-hidden
        />
        <span className="min-w-0 flex-1 truncate">{name}</span>
        <span className="flex shrink-0 items-center gap-1 tabular-nums" title={powerTip}>
          {hasLeakageModel && (
            <Zap className="size-3 text-amber-500" aria-label="Leakage model assigned" />
          )}
          <span title={unshownNumberTip(powerW)}>{formatWatts(powerW)}</span>
        </span>
      </button>
    </li>
  );
});
