import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { formatPlainNumber } from '../lib/number-format';
import type { DieRegion } from '../model/project';
import { useEditorStore } from '../stores/editor-store';
import { useMetrics } from '../stores/use-metrics';
import { useProjectStore } from '../stores/project-store';
import { scrollToShowRow, visibleRows } from './list-window';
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

interface ScrollView {
  listTop: number;
  scrollTop: number;
  height: number;
}

/** Follows the scroll position and size of the list's scroll container while `active`. */
function useScrollView(listRef: { current: HTMLElement | null }, active: boolean): ScrollView {
  const [view, setView] = useState<ScrollView>({ listTop: 0, scrollTop: 0, height: 0 });
  useEffect(() => {
    const list = listRef.current;
    const container = scrollContainerOf(list);
    if (!active || !list || !container) return;
    const measure = () =>
      setView({
        listTop: listTopIn(container, list),
        scrollTop: container.scrollTop,
        height: container.clientHeight,
      });
    measure();
    container.addEventListener('scroll', measure, { passive: true });
    const observer = new ResizeObserver(measure);
    observer.observe(container);
    return () => {
      container.removeEventListener('scroll', measure);
      observer.disconnect();
    };
  }, [listRef, active]);
  return view;
}

export function RegionList() {
  const regions = useProjectStore((state) => state.project?.regions);
  const selectedIds = useEditorStore((state) => state.selectedRegionIds);
  const temperatureC = useEditorStore((state) => state.previewTemperatureC);
  const metrics = useMetrics();
  const listRef = useRef<HTMLUListElement>(null);
  const rows = useRef(new Map<string, HTMLButtonElement>());
  const latestRegions = useRef(regions);
  const registerRow = useCallback((id: string, element: HTMLButtonElement | null) => {
    if (element) rows.current.set(id, element);
    else rows.current.delete(id);
  }, []);
  const windowed = (regions?.length ?? 0) > windowedFromRows;
  const view = useScrollView(listRef, windowed);
  const totalPowerW = useMemo(
    () => new Map(metrics?.regions.map((m) => [m.regionId, m.totalPowerW])),
    [metrics],
  );

  useLayoutEffect(() => {
    latestRegions.current = regions;
  });

  // Only a new selection scrolls: commits of a drag leave the list where the user put it.
  useEffect(() => {
    const list = latestRegions.current ?? [];
    const index = list.findIndex((region) => selectedIds.has(region.id));
    const first = list[index];
    if (!first) return;
    const frame = requestAnimationFrame(() => {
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
    return () => cancelAnimationFrame(frame);
  }, [selectedIds]);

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
    ? visibleRows(regions.length, rowHeightPx, view.listTop, view.scrollTop, view.height, extraRows)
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
          region={region}
          selected={selectedIds.has(region.id)}
          powerW={rowPowerW(region)}
          powerTip={powerTip}
          registerRow={registerRow}
        />
      ))}
    </ul>
  );
}
