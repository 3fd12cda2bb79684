import { act, fireEvent, render, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ThemeContext } from '../ui/theme/theme-context';
import { fallbackDefaultProject } from '../model/default-project';
import { initialEditorFields, useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { DieCanvas } from './DieCanvas';
import { RecordingContext } from './render/recording-context';
import { fitViewToDie } from './viewport/fit';

vi.mock('../stores/use-metrics', () => ({ useMetrics: () => null }));

let resizeCallbacks: ResizeObserverCallback[] = [];
let frames: FrameRequestCallback[] = [];
let context = new RecordingContext();
let projectNumber = 0;

class FakeResizeObserver {
  constructor(callback: ResizeObserverCallback) {
    resizeCallbacks.push(callback);
  }
  observe() {}
  disconnect() {}
}

function resize(width: number, height: number) {
  const entry = { contentRect: { width, height } } as ResizeObserverEntry;
  act(() => resizeCallbacks.forEach((callback) => callback([entry], {} as ResizeObserver)));
}

function runFrames() {
  const pending = frames;
  frames = [];
  act(() => pending.forEach((frame) => frame(0)));
}

/** A project under a name no earlier test fitted, so that the view fits it afresh. */
function openFreshProject() {
  projectNumber += 1;
  useEditorStore.setState(initialEditorFields());
  useProjectStore
    .getState()
    .setProject({ ...fallbackDefaultProject(), projectName: `Die view ${projectNumber}` });
}

function renderView(onFitRef: { current: (() => void) | null } = { current: null }) {
  const view = render(
    <ThemeContext.Provider value={{ theme: 'light', setTheme: () => {} }}>
      <DieCanvas onFitRef={onFitRef} />
    </ThemeContext.Provider>,
  );
  const container = view.getByTestId('die-canvas');
  const canvas = container.querySelector('canvas') as HTMLCanvasElement;
  return { ...view, container, canvas };
}

beforeEach(() => {
  resizeCallbacks = [];
  frames = [];
  context = new RecordingContext();
  vi.stubGlobal('ResizeObserver', FakeResizeObserver);
  vi.stubGlobal('requestAnimationFrame', (frame: FrameRequestCallback) => frames.push(frame));
  vi.stubGlobal('cancelAnimationFrame', () => {
    frames = [];
  });
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(
    context as unknown as CanvasRenderingContext2D,
  );
  openFreshProject();
});

afterEach(() => vi.unstubAllGlobals());

describe('DieCanvas', () => {
  it('fits the die once the view has a size, not again on resize, again for a new name', () => {
    renderView();
    resize(400, 200);
    const die = fallbackDefaultProject().die;
    const fit = fitViewToDie(die.lengthXM, die.widthYM, 0, 0, 400, 200);
    expect(useEditorStore.getState().camera).toEqual(fit.camera);

    act(() => useEditorStore.getState().setCamera({ zoom: 3 }));
    resize(500, 300);
    expect(useEditorStore.getState().camera.zoom).toBe(3);

    act(() =>
      useProjectStore
        .getState()
        .commit('die-name', (draft) => ({ ...draft, projectName: 'Other' })),
    );
    expect(useEditorStore.getState().camera.zoom).toBe(1);
  });

  it('paints at the device pixel ratio, once per frame however many changes came', () => {
    vi.stubGlobal('devicePixelRatio', 2);
    const { canvas } = renderView();
    resize(400, 200);
    runFrames();
    expect([canvas.width, canvas.height, canvas.style.width, canvas.style.height]).toEqual([
      800,
      400,
      '400px',
      '200px',
    ]);
    expect(useEditorStore.getState().dirtyCanvas).toBe(false);

    act(() => {
      useEditorStore.getState().markCanvasDirty();
      useEditorStore.getState().setShowGrid(false);
      useProjectStore.getState().commit('die-settings', (draft) => ({
        ...draft,
        die: { ...draft.die, thicknessZM: draft.die.thicknessZM * 2 },
      }));
    });
    expect(frames).toHaveLength(1);
    context.calls.length = 0;
    runFrames();
    expect(context.calls[0]?.op).toBe('clearRect');
    expect(useEditorStore.getState().dirtyCanvas).toBe(false);
  });

  it('repaints each layer only when one of its inputs changes', () => {
    const regionContext = new RecordingContext();
    const gridContext = new RecordingContext();
    const overlayContext = new RecordingContext();
    // Canvases of the painter's own, such as a copy of the picture kept over a resize.
    const otherContext = new RecordingContext();
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(function (
      this: HTMLCanvasElement,
    ) {
      const layer =
        {
          'die-canvas-regions': regionContext,
          'die-canvas-grid': gridContext,
          'die-canvas-overlay': overlayContext,
        }[this.dataset.testid ?? ''] ?? otherContext;
      return layer as unknown as CanvasRenderingContext2D;
    });
    renderView();
    resize(400, 200);
    runFrames();
    const editor = () => useEditorStore.getState();
    const cases: { change: () => void; regions: boolean; grid: boolean; overlays: boolean }[] = [
      { change: () => editor().markCanvasDirty(), regions: false, grid: false, overlays: false },
      {
        change: () => editor().setPolygonPreviewPoint({ xM: 0.001, yM: 0.001 }),
        regions: false,
        grid: false,
        overlays: true,
      },
      { change: () => editor().setTool('rectangle'), regions: false, grid: false, overlays: true },
      { change: () => editor().setShowAxes(false), regions: false, grid: false, overlays: true },
      {
        change: () => editor().setMarquee({ x: 1, y: 1, width: 5, height: 5, mode: 'window' }),
        regions: false,
        grid: false,
        overlays: true,
      },
      { change: () => editor().setCamera({ zoom: 2 }), regions: true, grid: true, overlays: true },
      {
        change: () => editor().setSelectedRegionIds(new Set(['r'])),
        regions: true,
        grid: false,
        overlays: false,
      },
      // The selected region's vertex handles.
      { change: () => editor().setTool('select'), regions: false, grid: false, overlays: true },
      {
        change: () => editor().setDisplayMode('wireframe'),
        regions: true,
        grid: false,
        overlays: false,
      },
      { change: () => editor().setShowGrid(false), regions: false, grid: true, overlays: false },
      {
        change: () => editor().setSelectedCells(new Set(['0,0'])),
        regions: false,
        grid: true,
        overlays: false,
      },
      {
        change: () =>
          useProjectStore.getState().commit('die-settings', (draft) => ({
            ...draft,
            die: { ...draft.die, lengthXM: 0.02 },
          })),
        regions: false,
        grid: true,
        overlays: true,
      },
      { change: () => resize(300, 200), regions: true, grid: true, overlays: true },
    ];
    for (const { change, regions, grid, overlays } of cases) {
      regionContext.calls.length = 0;
      gridContext.calls.length = 0;
      overlayContext.calls.length = 0;
      act(change);
      runFrames();
      expect({
        change: change.toString(),
        regions: regionContext.calls.length > 0,
        grid: gridContext.calls.length > 0,
        overlays: overlayContext.calls.length > 0,
      }).toEqual({ change: change.toString(), regions, grid, overlays });
      if (overlays) expect(overlayContext.calls[0]?.op).toBe('clearRect');
    }
  });

  it('keeps the crosshair where the pointer left the view, while the position read-out ends', () => {
    const { container } = renderView();
    resize(400, 200);
    runFrames();
    const overlay = container.querySelector('[data-testid=die-canvas-overlay]') as HTMLElement;
    fireEvent.mouseMove(overlay, { clientX: 120, clientY: 80 });
    expect(useEditorStore.getState().cursorWorldMm).not.toBeNull();
    fireEvent.mouseLeave(overlay);
    act(() => useEditorStore.getState().markCanvasDirty());
    context.calls.length = 0;
    runFrames();
    expect(useEditorStore.getState().cursorWorldMm).toBeNull();
    const crosshair = context.calls.find(
      (call) => call.op === 'stroke' && call.style.lineDash.join() === '3,3',
    );
    expect(crosshair?.path).toEqual([
      { op: 'moveTo', args: [0, 80] },
      { op: 'lineTo', args: [400, 80] },
      { op: 'moveTo', args: [120, 0] },
      { op: 'lineTo', args: [120, 200] },
    ]);
  });

  it('publishes its fit while mounted and takes the focus on a press', () => {
    const onFitRef = { current: null as (() => void) | null };
    const { container, canvas, unmount } = renderView(onFitRef);
    expect(container.getAttribute('data-vorelith-canvas')).toBe('');
    expect(container.tabIndex).toBe(-1);
    fireEvent.mouseDown(canvas, { button: 0 });
    expect(document.activeElement).toBe(container);
    expect(onFitRef.current).toBeTypeOf('function');
    unmount();
    expect(onFitRef.current).toBeNull();
  });

  it('leaves presses and keys in its menus to the menus', () => {
    const { container, getByRole, getByTestId } = renderView();
    act(() => useEditorStore.getState().openCanvasContextMenu({ kind: 'canvas', x: 0, y: 0 }));
    fireEvent.keyDown(getByRole('menuitem', { name: 'Show All' }), { key: ' ' });
    expect(useEditorStore.getState().tool).toBe('select');
    fireEvent.mouseDown(getByTestId('canvas-context-layer'));
    expect(document.activeElement).not.toBe(container);
  });

  it('closes the display-mode list once a mode is chosen', async () => {
    const { getByTestId, findByRole } = renderView();
    fireEvent.click(getByTestId('display-mode-menu'));
    fireEvent.click(await findByRole('menuitemradio', { name: 'Wireframe' }));
    expect(useEditorStore.getState().displayMode).toBe('wireframe');
    await waitFor(() =>
      expect(getByTestId('display-mode-menu').getAttribute('aria-expanded')).toBe('false'),
    );
  });

  it.each([
    ['the view loses the focus', (view: HTMLElement) => fireEvent.blur(view)],
    ['the window loses the focus', () => fireEvent.blur(window)],
  ])('ends a Space pan when %s', (_name, loseFocus) => {
    useEditorStore.getState().setTool('rectangle');
    const { container } = renderView();
    fireEvent.keyDown(container, { key: ' ' });
    expect(useEditorStore.getState().tool).toBe('pan');
    loseFocus(container);
    expect(useEditorStore.getState().tool).toBe('rectangle');
  });

  it('pans while Space is held on the view', () => {
    useEditorStore.getState().setTool('polygon');
    const { container } = renderView();
    fireEvent.keyDown(container, { key: ' ' });
    expect(useEditorStore.getState().tool).toBe('pan');
    fireEvent.keyUp(container, { key: ' ' });
    expect(useEditorStore.getState().tool).toBe('polygon');
  });
});
