import { act, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { testRegion } from '../editor/render/scene-fixtures';
import * as numberFormat from '../lib/number-format';
import { fallbackDefaultProject } from '../model/default-project';
import type { DieRegion } from '../model/project';
import { initialEditorFields, useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { RegionList } from './RegionList';

// Called once for each render of the list itself; its rows do not ask for the metrics.
const { useMetrics } = vi.hoisted(() => ({ useMetrics: vi.fn(() => null) }));
vi.mock('../stores/use-metrics', () => ({ useMetrics }));

let frames: FrameRequestCallback[] = [];
const runFrames = () => {
  const pending = frames;
  frames = [];
  act(() => pending.forEach((frame) => frame(0)));
};

function openRegions(count: number) {
  const regions = Array.from({ length: count }, (_, k) =>
    testRegion({ id: `r${k}`, name: `Region_${k + 1}`, dynamicPowerW: k }),
  );
  useProjectStore.getState().setProject({ ...fallbackDefaultProject(), regions });
}

const rows = () => within(screen.getByTestId('region-list')).getAllByRole('button');

beforeEach(() => {
  frames = [];
  vi.stubGlobal('requestAnimationFrame', (frame: FrameRequestCallback) => frames.push(frame));
  vi.stubGlobal('cancelAnimationFrame', () => undefined);
  useEditorStore.setState(initialEditorFields());
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('RegionList', () => {
  it.each([
    ['a new name draws its row again', (region: DieRegion) => ({ ...region, name: 'Renamed' }), 1],
    [
      'a moved outline, which the row does not show, draws no row',
      (region: DieRegion) => ({
        ...region,
        polygon: { vertices: region.polygon.vertices.map(({ xM, yM }) => ({ xM: xM + 1e-4, yM })) },
      }),
      0,
    ],
  ])('renders again only the row of the region a commit changed: %s', (_name, change, drawn) => {
    openRegions(20);
    const formatWatts = vi.spyOn(numberFormat, 'formatWatts');
    render(<RegionList />);
    expect(formatWatts).toHaveBeenCalledTimes(20);
    formatWatts.mockClear();
    act(() =>
      useProjectStore.getState().commit('region-props', (draft) => {
        draft.regions[3] = change(draft.regions[3] as DieRegion);
        return draft;
      }),
    );
    expect(formatWatts).toHaveBeenCalledTimes(drawn);
    expect(rows()[3]?.textContent).toContain(drawn ? 'Renamed' : 'Region_4');
  });

  it('draws again only the rows whose selection changed, not the list, on a new selection', () => {
    openRegions(300);
    useEditorStore.getState().setSelectedRegionIds(new Set(['r1']));
    render(<RegionList />);
    const formatWatts = vi.spyOn(numberFormat, 'formatWatts');
    useMetrics.mockClear();
    act(() => useEditorStore.getState().setSelectedRegionIds(new Set(['r3'])));
    expect(formatWatts).toHaveBeenCalledTimes(2);
    expect(useMetrics).not.toHaveBeenCalled();
    const pressed = rows().map((row) => row.getAttribute('aria-pressed'));
    expect([pressed[1], pressed[3], pressed.filter((p) => p === 'true').length]).toEqual([
      'false',
      'true',
      1,
    ]);
  });

  it('draws a long list again on a scroll only when other rows come near the view', () => {
    openRegions(5000);
    render(
      <div style={{ overflowY: 'auto' }} data-testid="scroller">
        <RegionList />
      </div>,
    );
    const scroller = screen.getByTestId('scroller');
    // The test page lays nothing out: the scroll position, and the list's place that follows it, are given.
    let scrollTop = 0;
    Object.defineProperty(scroller, 'scrollTop', { get: () => scrollTop });
    vi.spyOn(screen.getByTestId('region-list'), 'getBoundingClientRect').mockImplementation(
      () => new DOMRect(0, -scrollTop, 200, 5000 * 28),
    );
    const scrollTo = (top: number) =>
      act(() => {
        scrollTop = top;
        scroller.dispatchEvent(new Event('scroll'));
      });
    scrollTo(5);
    useMetrics.mockClear();
    scrollTo(10);
    scrollTo(20);
    expect(useMetrics).not.toHaveBeenCalled();
    scrollTo(28 * 40);
    expect(useMetrics).toHaveBeenCalledTimes(1);
    expect(rows()[0]?.textContent).toContain('Region_29');
  });

  it('renders only the rows near the view of a long list, keeping its full height', () => {
    openRegions(5000);
    render(<RegionList />);
    const list = screen.getByTestId('region-list');
    const shown = rows().length;
    expect(shown).toBeLessThan(100);
    expect(Number.parseFloat(list.style.paddingBottom)).toBe((5000 - shown) * 28);
    expect(rows()[0]?.textContent).toContain('Region_1');
  });

  it('scrolls the first selected row into view when the selection changes, not on commits', () => {
    openRegions(5);
    const scroll = vi
      .spyOn(Element.prototype, 'scrollIntoView')
      .mockImplementation(() => undefined);
    render(<RegionList />);
    act(() => useEditorStore.getState().setSelectedRegionIds(new Set(['r4', 'r2'])));
    runFrames();
    expect(scroll).toHaveBeenCalledTimes(1);
    expect(scroll.mock.contexts[0]).toBe(rows()[2]);
    act(() =>
      useProjectStore.getState().commit('edit-vertices', (draft) => {
        draft.regions[2] = { ...(draft.regions[2] as DieRegion), name: 'Moved' };
        return draft;
      }),
    );
    runFrames();
    expect(scroll).toHaveBeenCalledTimes(1);
  });

  it('shows a colour that is not #rrggbb as the neutral grey in its swatch, keeping the text', () => {
    const regions = [
      testRegion({ id: 'a', color: '#00FF00' }),
      testRegion({ id: 'b', color: 'red' }),
      testRegion({ id: 'c', color: '#abc' }),
    ];
    useProjectStore.getState().setProject({ ...fallbackDefaultProject(), regions });
    render(<RegionList />);
    const swatches = rows().map(
      (row) => (row.querySelector('[aria-hidden]') as HTMLElement).style.backgroundColor,
    );
    const grey = swatches[1];
    expect([swatches[0] === grey, swatches[2] === grey]).toEqual([false, true]);
    expect(['#888888', 'rgb(136, 136, 136)']).toContain(grey);
    expect(useProjectStore.getState().project?.regions[1]?.color).toBe('red');
  });

  it('marks the selected row with the strong sidebar colour', () => {
    openRegions(3);
    render(<RegionList />);
    act(() => useEditorStore.getState().setSelectedRegionIds(new Set(['r1'])));
    expect(rows().map((row) => row.className.includes('bg-sidebar-primary'))).toEqual([
      false,
      true,
      false,
    ]);
  });
});
