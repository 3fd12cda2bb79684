import { ChevronDown, ChevronRight } from 'lucide-react';
import { useState } from 'react';
import { useShallow } from 'zustand/react/shallow';
import { Tip } from '../../ui/Tip';
import { cn } from '../../lib/cn';
import type { DieRegion } from '../../model/project';
import { useEditorStore } from '../../stores/editor-store';
import { useProjectStore } from '../../stores/project-store';
import { alignActions, type AlignAction } from './align-actions';
import { readAlignCollapsed, storeAlignCollapsed } from './align-collapsed';
import { alignRegions, distributeRegions } from './align-regions';
import { commitAlignedRegions } from './commit-aligned-regions';

function runAction(action: AlignAction, regions: readonly DieRegion[]) {
  const aligned =
    action.kind === 'align'
      ? alignRegions(regions, action.mode)
      : distributeRegions(regions, action.axis);
  commitAlignedRegions(aligned, regions);
}

/** Aligns and distributes the selected regions by their bounding boxes; shown for two or more. */
export function AlignToolbar() {
  const selectedIds = useEditorStore((state) => state.selectedRegionIds);
  const selected = useProjectStore(
    useShallow((state) => (state.project?.regions ?? []).filter((r) => selectedIds.has(r.id))),
  );
  const [collapsed, setCollapsed] = useState(readAlignCollapsed);
  if (selected.length < 2) return null;

  const unlocked = selected.filter((region) => !region.locked).length;
  const withDistribute = unlocked >= 3;
  const actions = withDistribute ? alignActions : alignActions.filter((a) => a.kind === 'align');
  const Chevron = collapsed ? ChevronRight : ChevronDown;

  return (
    <div className="p-3" data-testid="align-toolbar">
      <button
        type="button"
        aria-expanded={!collapsed}
        className="hover:text-foreground flex w-full items-center gap-1 text-xs font-medium outline-none"
        onClick={() => {
          storeAlignCollapsed(!collapsed);
          setCollapsed(!collapsed);
        }}
      >
        <Chevron className="text-muted-foreground size-3.5" aria-hidden />
        Align
      </button>
      {!collapsed && (
        <div className={cn('mt-2 grid gap-1', withDistribute ? 'grid-cols-4' : 'grid-cols-3')}>
          {actions.map((action) => {
            const Icon = action.icon;
            return (
              <Tip key={action.label} label={action.label}>
                <button
                  type="button"
                  aria-label={action.label}
                  disabled={action.kind === 'align' && unlocked < 2}
                  onClick={() => runAction(action, selected)}
                  className="border-border hover:bg-accent flex h-7 items-center justify-center rounded-md border outline-none disabled:pointer-events-none disabled:opacity-50"
                >
                  <Icon className="size-4" aria-hidden />
                </button>
              </Tip>
            );
          })}
        </div>
      )}
    </div>
  );
}
