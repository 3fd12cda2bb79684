import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { toast } from 'sonner';
import { getCommands } from '../../commands/registry';
import { buildShortcutMap, handleShortcutKeydown } from '../../commands/shortcut-handler';
import type { Point2D } from '../../model/project';
import { useProjectStore } from '../../stores/project-store';
import { mmRect, testRegion } from '../render/scene-fixtures';
import { invalidPolygonMessage } from '../../operations/regions/create-region-from-polygon';
import { screenToWorld } from '../viewport/viewport';
import { canvasDragCancel } from './canvas-drag-cancel';
import { createCanvasInteraction } from './canvas-interaction';
import { rectangleTooSmallMessage } from './tools/rectangle-tool';
import {
  at,
  editor,
  installBackEnd,
  mm,
  openProject,
  region,
  regions,
  pointerAt,
  removeBackEnd,
  roundedMm,
  sceneNow,
} from './interaction-fixtures';
import { invalidMergeMessage } from './vertex-merge';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

let interaction = createCanvasInteraction();
let backEnd = installBackEnd();

const press = (input = at(0, 0)) => interaction.mouseDown(input, sceneNow());
const move = (input = at(0, 0)) => interaction.mouseMove(input, sceneNow());
const release = () => interaction.mouseUp(sceneNow());
const click = async (input: ReturnType<typeof at>) => {
  await press(input);
  await release();
};
async function dragFrom(from: ReturnType<typeof at>, ...steps: ReturnType<typeof at>[]) {
  await press(from);
  for (const step of steps) move(step);
  await release();
}

const undo = () => useProjectStore.getState().undo();
const verticesOf = (id: string) => roundedMm(region(id)?.polygon.vertices ?? []);

beforeEach(() => {
  interaction = createCanvasInteraction();
  backEnd = installBackEnd();
  openProject();
});

afterEach(removeBackEnd);

describe('drawing a rectangle', () => {
  beforeEach(() => editor().setTool('rectangle'));

  it('spans a snapped rectangle between two clicks and selects it as Region_1', async () => {
    await click(at(1.4, 2.6));
    expect(roundedMm([editor().draftRectCorner as Point2D])).toEqual([[1, 3]]);
    move(at(4.2, 5.4));
    expect(roundedMm([editor().draftRectPreview as Point2D])).toEqual([[4, 5]]);
    await click(at(4.2, 5.4));

    const [created] = regions();
    expect(roundedMm(created?.polygon.vertices ?? [])).toEqual([
      [1, 3],
      [4, 3],
      [4, 5],
      [1, 5],
    ]);
    expect(created).toMatchObject({ name: 'Region_1', priority: 1, color: '#4285F4' });
    expect([...editor().selectedRegionIds]).toEqual([created?.id]);
    expect([editor().draftRectCorner, editor().draftRectPreview]).toEqual([null, null]);
    expect(toast.success).toHaveBeenCalledWith('Region created');
    expect(useProjectStore.getState().lastCommitLabel).toBe('create-polygon-region');
  });

  it('refuses two clicks half a micrometre apart', async () => {
    editor().setSnapEnabled(false);
    await click(at(2, 2));
    await click(at(2.0005, 2.0005));
    expect(toast.error).toHaveBeenCalledWith(rectangleTooSmallMessage);
    expect(regions()).toEqual([]);
    expect(editor().draftRectCorner).toBeNull();
    expect(backEnd).not.toHaveBeenCalled();
  });
});

describe('drawing a polygon', () => {
  beforeEach(() => editor().setTool('polygon'));

  it.each([
    ['orthogonal drawing keeps the longer step', true, false, [4, 3]],
    ['Shift lifts the orthogonal constraint', true, true, [4, 4]],
    ['without orthogonal drawing the point is free', false, false, [4, 4]],
    ['Shift brings the constraint back', false, true, [4, 3]],
  ])('%s, in the preview and in the click', async (_name, ortho, shiftKey, expected) => {
    editor().setOrthoEnabled(ortho);
    await click(at(1.4, 2.6));
    expect(roundedMm(editor().draftPolygon)).toEqual([[1, 3]]);
    move(at(4.2, 3.9, { shiftKey }));
    expect(roundedMm([editor().polygonPreviewPoint as Point2D])).toEqual([expected]);
    await click(at(4.2, 3.9, { shiftKey }));
    expect(roundedMm(editor().draftPolygon)).toEqual([[1, 3], expected]);
  });

  it('closes on a click on the first point and creates the region', async () => {
    for (const [x, y] of [
      [1, 1],
      [5, 1],
      [5, 5],
      [1, 5],
      [1.2, 0.8],
    ] as const) {
      await click(at(x, y));
    }
    expect(verticesOf(regions()[0]?.id ?? '')).toEqual([
      [1, 1],
      [5, 1],
      [5, 5],
      [1, 5],
    ]);
    expect([editor().draftPolygon, editor().draftValid, editor().polygonPreviewPoint]).toEqual([
      [],
      true,
      null,
    ]);
  });

  it('adds a point that only comes near the first one', async () => {
    editor().setSnapEnabled(false);
    editor().setOrthoEnabled(false);
    for (const [x, y] of [
      [1, 1],
      [5, 1],
      [5, 5],
      [1.0001, 1],
    ] as const) {
      await click(at(x, y));
    }
    expect(editor().draftPolygon).toHaveLength(4);
    expect(regions()).toEqual([]);
  });

  it('marks a crossing draft invalid and keeps it when closing is refused', async () => {
    editor().setOrthoEnabled(false);
    for (const [x, y] of [
      [1, 1],
      [5, 5],
      [5, 1],
      [1, 5],
    ] as const) {
      await click(at(x, y));
    }
    expect(editor().draftValid).toBe(false);
    await click(at(1, 1));
    expect(toast.error).toHaveBeenCalledWith(invalidPolygonMessage);
    expect(regions()).toEqual([]);
    expect(editor().draftPolygon).toHaveLength(4);
    expect(backEnd).not.toHaveBeenCalled();
  });

  it('finishes on a double click, whose two presses have added the last point twice', async () => {
    editor().setOrthoEnabled(false);
    await click(at(1, 1));
    await click(at(5, 1));
    await click(at(5, 5));
    await click(at(5, 5));
    await interaction.doubleClick(at(5, 5), sceneNow());
    expect(verticesOf(regions()[0]?.id ?? '')).toEqual([
      [1, 1],
      [5, 1],
      [5, 5],
    ]);
  });

  it('finishes on Enter through the registry', async () => {
    editor().setOrthoEnabled(false);
    for (const [x, y] of [
      [1, 1],
      [5, 1],
      [3, 4],
    ] as const) {
      await click(at(x, y));
    }
    const enter = new KeyboardEvent('keydown', { key: 'Enter', cancelable: true });
    handleShortcutKeydown(enter, buildShortcutMap(getCommands()));
    await vi.waitFor(() => expect(regions()).toHaveLength(1));
  });

  it('creates one region when the closing point is clicked again before the first answer', async () => {
    let answer: (value: { vertices: Point2D[] }) => void = () => undefined;
    backEnd.mockImplementationOnce(() => new Promise((resolve) => (answer = resolve)));
    editor().setDraftPolygon([mm(1, 1), mm(5, 1), mm(5, 5), mm(1, 5)]);
    const first = press(at(1, 1));
    const second = press(at(1, 1));
    answer({ vertices: [mm(1, 1), mm(5, 1), mm(5, 5), mm(1, 5)] });
    await Promise.all([first, second]);
    expect(regions()).toHaveLength(1);
    expect(backEnd).toHaveBeenCalledTimes(1);
  });
});

describe('changing the tool', () => {
  it('drops the polygon preview once the pointer moves in another tool, keeping the draft', async () => {
    editor().setTool('polygon');
    await click(at(1, 1));
    move(at(3, 1));
    expect(editor().polygonPreviewPoint).not.toBeNull();
    editor().setTool('select');
    move(at(4, 1));
    expect([editor().polygonPreviewPoint, roundedMm(editor().draftPolygon)]).toEqual([
      null,
      [[1, 1]],
    ]);
  });

  it('lets a region move begun in the select tool go on after a tool key', async () => {
    const square = testRegion({ id: 'square', polygon: { vertices: mmRect(1, 1, 4, 4) } });
    openProject([square]);
    editor().setSelectedRegionIds(new Set(['square']));
    await press(at(2, 2));
    editor().setTool('rectangle');
    move(at(3, 2));
    await release();
    expect(verticesOf('square')).toEqual(roundedMm(mmRect(2, 1, 5, 4)));
  });
});

describe('picking', () => {
  const below = testRegion({ id: 'below', priority: 2, polygon: { vertices: mmRect(0, 0, 6, 6) } });
  const above = testRegion({ id: 'above', priority: 1, polygon: { vertices: mmRect(2, 2, 8, 8) } });

  it.each([
    ['the smaller priority number wins', {}, ['above']],
    ['a locked region is passed over', { locked: true }, ['below']],
    ['a hidden region is passed over', { visible: false }, ['below']],
  ])('%s', async (_name, change, expected) => {
    openProject([below, { ...above, ...change }]);
    await click(at(4, 4));
    expect([...editor().selectedRegionIds]).toEqual(expected);
  });

  it('starts a selection box on a locked region with nothing else below', async () => {
    openProject([{ ...below, locked: true }]);
    await press(at(4, 4));
    expect(editor().marquee).toMatchObject({ width: 0, height: 0, mode: 'window' });
    expect(editor().selectedRegionIds.size).toBe(0);
  });

  it('toggles a region in the selection with Ctrl or Meta', async () => {
    openProject([below, above]);
    await click(at(1, 1));
    await click(at(7, 7, { ctrlKey: true }));
    expect(new Set(editor().selectedRegionIds)).toEqual(new Set(['below', 'above']));
    await click(at(1, 1, { metaKey: true }));
    expect([...editor().selectedRegionIds]).toEqual(['above']);
  });

  it('moves nothing on the press that selects: moving takes a second press', async () => {
    openProject([below]);
    await dragFrom(at(1, 1), at(3, 3));
    expect(verticesOf('below')).toEqual(roundedMm(below.polygon.vertices));
    await dragFrom(at(1, 1), at(3, 3));
    expect(verticesOf('below')).toEqual(roundedMm(mmRect(2, 2, 8, 8)));
  });
});

describe('moving a region', () => {
  const moved = testRegion({ id: 'moved', polygon: { vertices: mmRect(1, 1, 3, 3) } });
  const other = testRegion({
    id: 'other',
    priority: 2,
    polygon: { vertices: mmRect(5.2, 1.1, 8, 4) },
  });

  beforeEach(() => {
    openProject([moved, other]);
    editor().setSelectedRegionIds(new Set(['moved']));
  });

  it('puts the vertex nearest the press on a grid node and undoes the drag as one step', async () => {
    await dragFrom(at(2, 2), at(2.3, 2.2), at(2.1, 3.7), at(2.4, 4.6));
    // The four corners are equally near the press: the first one, (1, 1), lands on (1, 4).
    expect(verticesOf('moved')).toEqual(roundedMm(mmRect(1, 4, 3, 6)));
    undo();
    expect(verticesOf('moved')).toEqual(roundedMm(moved.polygon.vertices));
    expect(useProjectStore.getState().canUndo()).toBe(false);
  });

  it('lands a vertex on a vertex of another region within the snap radius, off the grid', async () => {
    await dragFrom(at(2, 2), at(4.15, 2.05));
    expect(verticesOf('moved')[1]).toEqual([5.2, 1.1]);
  });

  it('follows the pointer freely with snapping off', async () => {
    editor().setSnapEnabled(false);
    await dragFrom(at(2, 2), at(2.37, 2.21));
    expect(verticesOf('moved')[0]).toEqual([1.37, 1.21]);
  });
});

describe('editing vertices and edges', () => {
  const square = testRegion({ id: 'square', polygon: { vertices: mmRect(1, 1, 4, 4) } });

  beforeEach(() => {
    openProject([square]);
    editor().setSelectedRegionIds(new Set(['square']));
  });

  it('drags a vertex onto a grid node and undoes the drag as one step', async () => {
    await press(at(4, 4));
    expect(editor().selectedVertexIndex).toBe(2);
    move(at(5.3, 6.4));
    move(at(6.2, 5.7));
    await release();
    expect(verticesOf('square')[2]).toEqual([6, 6]);
    expect(backEnd).not.toHaveBeenCalled();
    undo();
    expect(verticesOf('square')).toEqual(roundedMm(square.polygon.vertices));
  });

  it('merges a vertex dropped on its neighbour, in the same undo step as the drag', async () => {
    await dragFrom(at(1, 4), at(1.1, 1.2));
    expect(verticesOf('square')).toEqual([
      [1, 1],
      [4, 1],
      [4, 4],
    ]);
    expect(editor().selectedVertexIndex).toBe(0);
    undo();
    expect(verticesOf('square')).toEqual(roundedMm(square.polygon.vertices));
  });

  it('merges nothing on a triangle', async () => {
    const triangle = testRegion({
      id: 'square',
      polygon: { vertices: mmRect(1, 1, 4, 4).slice(0, 3) },
    });
    openProject([triangle]);
    editor().setSelectedRegionIds(new Set(['square']));
    await dragFrom(at(4, 4), at(1, 1));
    expect(region('square')?.polygon.vertices).toHaveLength(3);
    expect(backEnd).not.toHaveBeenCalled();
  });

  it('keeps the dragged outline when the cleaned merge is no polygon', async () => {
    backEnd.mockImplementationOnce(async () => ({ vertices: [mm(1, 1), mm(4, 1)] }));
    await dragFrom(at(1, 4), at(1, 1));
    expect(toast.error).toHaveBeenCalledWith(invalidMergeMessage);
    expect(verticesOf('square')).toEqual([
      [1, 1],
      [4, 1],
      [4, 4],
      [1, 1],
    ]);
  });

  it('moves an edge across itself onto the grid', async () => {
    await dragFrom(at(4, 2.5), at(5.4, 3.1));
    expect(verticesOf('square')).toEqual(roundedMm(mmRect(1, 1, 5, 4)));
  });

  it('grabs only vertices in the vertex tool', async () => {
    editor().setTool('vertex');
    await dragFrom(at(2.5, 2.5), at(3, 3));
    await dragFrom(at(8, 8), at(9, 9));
    expect(verticesOf('square')).toEqual(roundedMm(square.polygon.vertices));
    expect([...editor().selectedRegionIds]).toEqual(['square']);
    await dragFrom(at(1, 1), at(0.2, 0.3));
    expect(verticesOf('square')[0]).toEqual([0, 0]);
  });

  it('leaves a locked region alone', async () => {
    openProject([{ ...square, locked: true }]);
    editor().setSelectedRegionIds(new Set(['square']));
    await dragFrom(at(4, 4), at(6, 6));
    expect(verticesOf('square')).toEqual(roundedMm(square.polygon.vertices));
  });
});

describe('the selection box', () => {
  const small = testRegion({ id: 'small', polygon: { vertices: mmRect(1, 1, 3, 3) } });
  const large = testRegion({ id: 'large', priority: 2, polygon: { vertices: mmRect(4, 4, 8, 8) } });

  beforeEach(() => openProject([small, large]));

  it.each([
    ['left to right catches what lies wholly inside', at(0.5, 0.5), at(5, 5), 'window', ['small']],
    ['right to left catches what it touches', at(9, 5), at(2, 0.5), 'crossing', ['small', 'large']],
  ])('%s', async (_name, from, to, mode, expected) => {
    await press(from);
    move(to);
    expect(editor().marquee?.mode).toBe(mode);
    await release();
    expect(new Set(editor().selectedRegionIds)).toEqual(new Set(expected));
    expect(editor().marquee).toBeNull();
  });

  it('adds to the selection with Ctrl, and replaces it without', async () => {
    editor().setSelectedRegionIds(new Set(['large']));
    await dragFrom(at(0.5, 0.5, { ctrlKey: true }), at(3.5, 3.5));
    expect(new Set(editor().selectedRegionIds)).toEqual(new Set(['small', 'large']));
    await press(at(9, 0.5));
    expect(editor().selectedRegionIds.size).toBe(0);
  });
});

describe('panning and zooming', () => {
  it.each([
    ['the middle button', 'select', 1],
    ['the left button in the pan tool', 'pan', 0],
  ] as const)('pans with %s: the world follows the pointer', async (_name, tool, button) => {
    editor().setTool(tool);
    await press(pointerAt({ x: 50, y: 50 }, { button }));
    move(pointerAt({ x: 60, y: 60 }, { button }));
    move(pointerAt({ x: 70, y: 70 }, { button }));
    await release();
    expect(editor().camera.x).toBeCloseTo(-0.002, 12);
    expect(editor().camera.y).toBeCloseTo(0.002, 12);
    expect(editor().isPanning).toBe(false);
  });

  it('pans with the middle button during a region move, and one release ends both', async () => {
    const square = testRegion({ id: 'square', polygon: { vertices: mmRect(1, 1, 4, 4) } });
    openProject([square]);
    editor().setSelectedRegionIds(new Set(['square']));
    await press(at(2, 2));
    move(at(3, 2));
    const movedOutline = verticesOf('square');
    expect(movedOutline).toEqual(roundedMm(mmRect(2, 1, 5, 4)));
    await press(pointerAt({ x: 50, y: 50 }, { button: 1 }));
    move(pointerAt({ x: 60, y: 60 }, { button: 1 }));
    expect([verticesOf('square'), editor().camera.x]).toEqual([movedOutline, -0.001]);
    await release();
    move(at(6, 6));
    expect([verticesOf('square'), editor().isPanning]).toEqual([movedOutline, false]);
  });

  it('goes on panning through Escape', async () => {
    editor().setTool('pan');
    await press(pointerAt({ x: 50, y: 50 }));
    expect(interaction.cancelDrag()).toBe(false);
    move(pointerAt({ x: 60, y: 50 }));
    expect([editor().isPanning, editor().camera.x]).toEqual([true, -0.001]);
  });

  it('zooms about the pointer with the wheel', () => {
    const pointer = at(3, 7);
    const before = screenToWorld(sceneNow().viewport, pointer.x, pointer.y);
    interaction.wheel({ ...pointer, deltaY: -100 }, sceneNow());
    expect(editor().camera.zoom).toBeCloseTo(1.1, 12);
    const after = screenToWorld(sceneNow().viewport, pointer.x, pointer.y);
    expect(after.x).toBeCloseTo(before.x, 12);
    expect(after.y).toBeCloseTo(before.y, 12);
    interaction.wheel({ ...pointer, deltaY: 100 }, sceneNow());
    expect(editor().camera.zoom).toBeCloseTo(1, 12);
  });

  it('leaves the zoom alone for a sideways swipe', () => {
    const camera = editor().camera;
    interaction.wheel({ ...at(3, 7), deltaY: 0 }, sceneNow());
    expect(editor().camera).toBe(camera);
  });

  it('ends the position read-out when the pointer leaves, ending a drag as a release does', async () => {
    interaction.mouseMove(at(3, 7), sceneNow());
    expect(editor().cursorWorldMm).toEqual({ x: 3, y: 7 });
    await interaction.mouseDown({ ...at(3, 7), button: 1 }, sceneNow());
    await interaction.mouseLeave(sceneNow());
    expect([editor().cursorWorldMm, editor().isPanning]).toEqual([null, false]);
  });
});

describe('the cursor', () => {
  const square = testRegion({ id: 'square', polygon: { vertices: mmRect(1, 1, 4, 4) } });

  it.each([
    ['over a vertex', at(4, 4), 'pointer'],
    ['over a horizontal edge', at(2.5, 1), 'ns-resize'],
    ['over a vertical edge', at(1, 2.5), 'ew-resize'],
    ['inside', at(2.5, 2.5), 'move'],
    ['outside', at(7, 7), 'default'],
  ])('of the select tool with one region selected, %s', (_name, pointer, cursor) => {
    openProject([square]);
    editor().setSelectedRegionIds(new Set(['square']));
    expect(move(pointer)).toBe(cursor);
  });

  it.each([
    ['rectangle', 'crosshair'],
    ['polygon', 'crosshair'],
    ['vertex', 'crosshair'],
    ['pan', 'grab'],
  ])('of the %s tool', (tool, cursor) => {
    editor().setTool(tool);
    expect(move(at(5, 5))).toBe(cursor);
  });

  it('records the pointer position in millimetres', () => {
    move(at(2.5, 7.5));
    expect(editor().cursorWorldMm?.x).toBeCloseTo(2.5, 9);
    expect(editor().cursorWorldMm?.y).toBeCloseTo(7.5, 9);
  });
});

describe('the context menu', () => {
  const square = testRegion({ id: 'square', polygon: { vertices: mmRect(1, 1, 4, 4) } });
  const locked = testRegion({
    id: 'locked',
    priority: 2,
    locked: true,
    polygon: { vertices: mmRect(6, 6, 9, 9) },
  });
  const open = (pointer: ReturnType<typeof at>) => interaction.contextMenu(pointer, sceneNow());

  beforeEach(() => openProject([square, locked]));

  it('opens on a vertex, selecting the region and the vertex', () => {
    open(at(4.5, 4.5));
    expect(editor().canvasContextMenu).toEqual({
      kind: 'vertex',
      x: 245,
      y: 105,
      regionId: 'square',
      vertexIndex: 2,
    });
    expect([[...editor().selectedRegionIds], editor().selectedVertexIndex]).toEqual([
      ['square'],
      2,
    ]);
  });

  it('opens on an edge with the snapped point', () => {
    open(at(2.3, 5.2));
    expect(editor().canvasContextMenu).toMatchObject({
      kind: 'edge',
      regionId: 'square',
      edgeIndex: 2,
    });
    expect(roundedMm([editor().canvasContextMenu?.point as Point2D])).toEqual([[2, 5]]);
  });

  it('opens the region menu on a locked region and keeps a selection it belongs to', () => {
    editor().setSelectedRegionIds(new Set(['square', 'locked']));
    open(at(7.5, 7.5));
    expect(editor().canvasContextMenu).toMatchObject({
      kind: 'region',
      regionIds: ['square', 'locked'],
    });
    editor().setSelectedRegionIds(new Set(['locked']));
    open(at(2.5, 2.5));
    expect(editor().canvasContextMenu).toMatchObject({ kind: 'region', regionIds: ['square'] });
  });

  it('opens the canvas menu elsewhere, and none outside the select and vertex tools', () => {
    open(at(5.5, 0.2));
    expect(editor().canvasContextMenu?.kind).toBe('canvas');
    editor().setTool('rectangle');
    editor().openCanvasContextMenu({ kind: 'canvas', x: 0, y: 0 });
    open(at(2.5, 2.5));
    expect(editor().canvasContextMenu).toBeNull();
  });
});

describe('Escape', () => {
  const escape = () =>
    handleShortcutKeydown(new KeyboardEvent('keydown', { key: 'Escape' }), new Map());

  it('drops the selection box mid-drag, and the release then selects nothing', async () => {
    openProject([testRegion({ id: 'small', polygon: { vertices: mmRect(1, 1, 3, 3) } })]);
    await press(at(0.5, 0.5));
    move(at(5, 5));
    escape();
    move(at(6, 6));
    await release();
    expect([editor().marquee, editor().selectedRegionIds.size]).toEqual([null, 0]);
  });

  it('clears the drafts of both drawing tools', async () => {
    editor().setTool('polygon');
    await click(at(1, 1));
    move(at(3, 1));
    escape();
    expect([editor().draftPolygon, editor().polygonPreviewPoint]).toEqual([[], null]);
    editor().setTool('rectangle');
    await click(at(1, 1));
    move(at(3, 3));
    escape();
    expect([editor().draftRectCorner, editor().draftRectPreview]).toEqual([null, null]);
  });

  describe('during a drag', () => {
    const square = testRegion({ id: 'square', polygon: { vertices: mmRect(1, 1, 4, 4) } });
    const history = () => {
      const { project, past, future, isDirty } = useProjectStore.getState();
      return { project, past, future, isDirty };
    };

    beforeEach(() => {
      openProject([square]);
      canvasDragCancel.current = interaction.cancelDrag;
      // A step to redo, which a committed drag would clear.
      useProjectStore.getState().commit('die-name', (draft) => ({ ...draft, projectName: 'x' }));
      undo();
      editor().setSelectedRegionIds(new Set(['square']));
    });
    afterEach(() => {
      canvasDragCancel.current = null;
    });

    it.each([
      ['a vertex drag', at(4, 4), at(6.2, 5.7)],
      ['an edge drag', at(4, 2.5), at(6, 2.5)],
      ['a region move', at(2.5, 2.5), at(5, 5)],
    ])('cancels %s: the shape goes back and nothing is committed', async (_name, from, to) => {
      const before = history();
      await press(from);
      move(to);
      expect(verticesOf('square')).not.toEqual(roundedMm(square.polygon.vertices));
      escape();
      expect(history()).toEqual(before);
      expect(history().project).toBe(before.project);
      expect([...editor().selectedRegionIds]).toEqual(['square']);
      // The button is still held: the rest of the gesture does nothing.
      move(at(7, 7));
      await release();
      expect(history().project).toBe(before.project);
      expect(backEnd).not.toHaveBeenCalled();
    });

    it('leaves a clean document clean', async () => {
      openProject([square]);
      editor().setSelectedRegionIds(new Set(['square']));
      await press(at(2.5, 2.5));
      move(at(5, 5));
      escape();
      expect(useProjectStore.getState()).toMatchObject({ isDirty: false, past: [], future: [] });
    });

    it('answers that no drag ran when none did, and Escape then clears the selection', () => {
      expect(interaction.cancelDrag()).toBe(false);
      escape();
      expect(editor().selectedRegionIds.size).toBe(0);
    });
  });
});
