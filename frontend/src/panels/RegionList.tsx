import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { regionHasLeakageModel } from '../editor/render/leakage-binding';
import { formatPlainNumber } from '../lib/number-format';
import type { DieRegion } from '../model/project';
import { useEditorStore } from '../stores/editor-store';
import { useMetrics } from '../stores/use-metrics';
import { useProjectStore } from '../stores/project-store';
import { rowsInView, rowsWithin, scrollToShowRow, type RowWindow } from './list-window';
import { RegionListRow } from './RegionListRow';

const rowHeightPx = 28;
// Longer lists render only the rows near the visible part of the sidebar.
const windowedFromRows = 200;
const extraRows = 12;

function scrollContainerOf(element: HTMLElement | null): HTMLElement | null {
  for (let node = element?.parentElement ?? null; node; node = node.parentElement) {
    const { overflowY } = getComputedStyle(node);
    if (overflowY === 'auto' || overflowY === 'scroll') return node;
  }
  return null;
}

/** The list's offset from the top of the container's scrolled content. */
function listTopIn(container: HTMLElement, list: HTMLElement): number {
  return (
    list.getBoundingClientRect().top - container.getBoundingClientRect().top + container.scrollTop
  );
}

/**
 * The rows near the visible part of the list's scroll container while `active`, followed as it scrolls
 * and resizes; a scroll that keeps the same rows near the view renders nothing.
 */
function useRowsInView(listRef: { current: HTMLElement | null }, active: boolean): RowWindow {
  const [rows, setRows] = useState<RowWindow>(() => rowsInView(rowHeightPx, 0, 0, 0, extraRows));
  const shown = useRef(rows);
  useEffect(() => {
    const list = listRef.current;
    const container = scrollContainerOf(list);
    if (!active || !list || !container) return;
    const measure = () => {
      const next = rowsInView(
        rowHeightPx,
        listTopIn(container, list),
        container.scrollTop,
        container.clientHeight,
        extraRows,
      );
      // Compared here, not in an updater: a state set to the same value may still render once.
      if (shown.current.first === next.first && shown.current.end === next.end) return;
      shown.current = next;
      setRows(next);
    };
    measure();
    container.addEventListener('scroll', measure, { passive: true });
    const observer = new ResizeObserver(measure);
    observer.observe(container);
    return () => {
      container.removeEventListener('scroll', measure);
      observer.disconnect();
    };
  }, [listRef, active]);
  return rows;
}

/** The region list; a new selection draws only the rows whose state it changes. */
export function RegionList() {
  const regions = useProjectStore((state) => state.project?.regions);
  const temperatureC = useEditorStore((state) => state.previewTemperatureC);
  const metrics = useMetrics();
  const listRef = useRef<HTMLUListElement>(null);
  const rows = useRef(new Map<string, HTMLButtonElement>());
  const registerRow = useCallback((id: string, element: HTMLButtonElement | null) => {
    if (element) rows.current.set(id, element);
    else rows.current.delete(id);
  }, []);
  const windowed = (regions?.length ?? 0) > windowedFromRows;
  const inView = useRowsInView(listRef, windowed);
  const totalPowerW = useMemo(
    () => new Map(metrics?.regions.map((m) => [m.regionId, m.totalPowerW])),
    [metrics],
  );

  // Only a new selection scrolls: commits of a drag leave the list where the user put it. The list
  // follows the selection without rendering for it.
  useEffect(() => {
    let frame = 0;
    const showFirstOf = (selectedIds: ReadonlySet<string>) => {
      cancelAnimationFrame(frame);
      const list = useProjectStore.getState().project?.regions ?? [];
      const index = list.findIndex((region) => selectedIds.has(region.id));
      const first = list[index];
      if (!first) return;
      frame = requestAnimationFrame(() => {
        const row = rows.current.get(first.id);
        if (row) {
          row.scrollIntoView({ behavior: 'smooth', block: 'nearest' });
          return;
        }
        const element = listRef.current;
        const container = scrollContainerOf(element);
        if (!element || !container) return;
        const top = scrollToShowRow(
          listTopIn(container, element) + index * rowHeightPx,
          rowHeightPx,
          container.scrollTop,
          container.clientHeight,
        );
        if (top !== null) container.scrollTo({ top, behavior: 'smooth' });
      });
    };
    showFirstOf(useEditorStore.getState().selectedRegionIds);
    const unsubscribe = useEditorStore.subscribe((state, previous) => {
      if (state.selectedRegionIds !== previous.selectedRegionIds)
        showFirstOf(state.selectedRegionIds);
    });
    return () => {
      unsubscribe();
      cancelAnimationFrame(frame);
    };
  }, []);

  if (!regions || regions.length === 0) {
    return <p className="text-muted-foreground text-xs">No regions</p>;
  }
  // A total that the back end could not give (null) shows as such, not as the dynamic power.
  const rowPowerW = (region: DieRegion) => {
    const total = totalPowerW.get(region.id);
    return total === undefined ? region.dynamicPowerW * region.deratingFactor : total;
  };
  const powerTip = `Total power @ ${formatPlainNumber(temperatureC)}°C: Pdyn×DVFS + Pleak`;
  const { first, end } = windowed
    ? rowsWithin(inView, regions.length)
    : { first: 0, end: regions.length };

  return (
    <ul
      ref={listRef}
      className="-mx-1 flex flex-col"
      data-testid="region-list"
      style={
        windowed
          ? { paddingTop: first * rowHeightPx, paddingBottom: (regions.length - end) * rowHeightPx }
          : undefined
      }
    >
      {regions.slice(first, end).map((region) => (
        <RegionListRow
          key={region.id}
          id={region.id}
          name={region.name}
          color={region.color}
          hasLeakageModel={regionHasLeakageModel(region)}
          powerW={rowPowerW(region)}
          powerTip={powerTip}
          registerRow={registerRow}
        />
      ))}
    </ul>
  );
}
