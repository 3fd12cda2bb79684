import { beforeEach, describe, expect, it } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import type { DieRegion, UiState } from '../model/project';
import { initialEditorFields, useEditorStore } from './editor-store';
import { cellKey, normalizeTool, parseCellKey, pointsNear } from './editor-tools';
import { useProjectStore } from './project-store';

const editor = () => useEditorStore.getState();

beforeEach(() => {
  useEditorStore.setState(initialEditorFields());
  useProjectStore.setState({ project: null, past: [], future: [], isDirty: false });
});

describe('tools', () => {
  it.each([
    ['cell', 'select'],
    ['polygon', 'polygon'],
    ['pan', 'pan'],
    ['lasso', 'select'],
    ['', 'select'],
  ])('normalizeTool(%j) is %s', (name, expected) => {
    expect(normalizeTool(name)).toBe(expected);
  });

  it('keeps a rectangle draft only for the rectangle tool and always closes the context menu', () => {
    const corner = { xM: 1, yM: 2 };
    const menu = { kind: 'canvas' as const, x: 0, y: 0 };
    editor().setDraftRectCorner(corner);
    editor().openCanvasContextMenu(menu);
    editor().setTool('rectangle');
    expect([editor().draftRectCorner, editor().canvasContextMenu]).toEqual([corner, null]);
    editor().openCanvasContextMenu(menu);
    editor().setTool('polygon');
    expect([editor().draftRectCorner, editor().canvasContextMenu]).toEqual([null, null]);
  });
});

describe('selection', () => {
  it('clears the reference-image selection only with a non-empty region selection', () => {
    editor().setReferenceImageSelected(true);
    editor().setSelectedRegionIds(new Set());
    expect(editor().referenceImageSelected).toBe(true);
    editor().setSelectedRegionIds(new Set(['a']));
    expect(editor().referenceImageSelected).toBe(false);
  });

  it('selecting the reference image empties the region selection; deselecting leaves it', () => {
    editor().setSelectedRegionIds(new Set(['a']));
    editor().setSelectedVertexIndex(2);
    editor().setReferenceImageSelected(false);
    expect([...editor().selectedRegionIds]).toEqual(['a']);
    editor().setReferenceImageSelected(true);
    expect([editor().selectedRegionIds.size, editor().selectedVertexIndex]).toEqual([0, null]);
  });

  it('replaces set fields by new sets', () => {
    const before = editor().selectedCells;
    editor().addSelectedCell('1,2');
    expect(editor().selectedCells).not.toBe(before);
    expect(before.size).toBe(0);
  });

  it('marks the canvas dirty on actions that change what is drawn, not on the others', () => {
    editor().clearCanvasDirty();
    editor().setPreviewTemperatureC(100);
    editor().setSnapEnabled(false);
    editor().setCursorWorldMm({ x: 1, y: 1 });
    expect(editor().dirtyCanvas).toBe(false);
    editor().setShowGrid(false);
    expect(editor().dirtyCanvas).toBe(true);
  });
});

describe('setPowerPreviewFactor', () => {
  it.each([
    [0, 1],
    [50, 10],
    [0.01, 0.1],
    [3, 3],
  ])('%s stores %s', (value, expected) => {
    editor().setPowerPreviewFactor(value);
    expect(editor().powerPreviewFactor).toBe(expected);
  });
});

describe('setDiscretePalette', () => {
  function regionWithColor(id: string, color: string): DieRegion {
    return { ...({} as DieRegion), id, color, name: id, goalMode: 'off', visible: true };
  }

  it('recolours regions that wear the old palette colour of their position, in one commit', () => {
    useProjectStore.getState().setProject({
      ...fallbackDefaultProject(),
      regions: [regionWithColor('a', '#4285f4'), regionWithColor('b', '#123456')],
    });
    editor().setDiscretePalette('bold');
    const project = useProjectStore.getState();
    expect(project.project?.regions.map((r) => r.color)).toEqual(['#1A73E8', '#123456']);
    expect([project.lastCommitLabel, project.past.length, project.isDirty]).toEqual([
      'sync-region-colors',
      1,
      true,
    ]);
    project.undo();
    expect(useProjectStore.getState().project?.regions[0]?.color).toBe('#4285f4');
    expect(editor().discretePalette).toBe('bold');
  });

  it('commits nothing for the palette already chosen', () => {
    useProjectStore.getState().setProject(fallbackDefaultProject());
    editor().setDiscretePalette('google');
    expect(useProjectStore.getState().past).toHaveLength(0);
  });

  it('commits nothing without a project but still changes the palette', () => {
    editor().setDiscretePalette('pastel');
    expect(editor().discretePalette).toBe('pastel');
    expect(useProjectStore.getState().isDirty).toBe(false);
  });
});

describe('view state', () => {
  const ui: UiState = {
    camera: { panX: -0.002, panY: 0.004, zoom: 2.5 },
    selectedRegionIds: ['b', 'a'],
    selectedCells: [
      [3, 4],
      [0, 12],
    ],
    previewTemperatureK: 300,
    showGrid: false,
    showAxes: true,
    showRegionLabels: false,
    activeTool: 'polygon',
    referenceImage: null,
  };

  it('round-trips through the editor store', () => {
    editor().syncFromUiState(ui);
    const { previewTemperatureK, ...rest } = editor().syncToUiState();
    const { previewTemperatureK: expectedK, referenceImage: _image, ...expected } = ui;
    void _image;
    expect(rest).toEqual(expected);
    expect(previewTemperatureK).toBeCloseTo(expectedK, 9);
    expect(editor().previewTemperatureC).toBeCloseTo(26.85, 9);
    expect('referenceImage' in editor().syncToUiState()).toBe(false);
  });

  it.each(['cell', 'magic', ''])('restores "select" for the tool %j', (activeTool) => {
    editor().setTool('vertex');
    editor().syncFromUiState({ ...ui, activeTool });
    expect(editor().tool).toBe('select');
  });

  it('leaves the unsaved settings, the drafts and the redraw flag alone', () => {
    editor().setSnapEnabled(false);
    editor().setReferenceImageSelected(true);
    editor().setDraftPolygon([{ xM: 1, yM: 1 }]);
    editor().setReferenceImageDraft({ originXM: 0, originYM: 0, widthM: 1, heightM: 1 });
    editor().clearCanvasDirty();
    editor().syncFromUiState(ui);
    expect(editor()).toMatchObject({
      snapEnabled: false,
      referenceImageSelected: true,
      draftPolygon: [{ xM: 1, yM: 1 }],
      referenceImageDraft: null,
      dirtyCanvas: false,
    });
  });
});

describe('cell keys and points', () => {
  it.each([
    [cellKey(3, 4), [3, 4]],
    ['12', null],
    ['1,2,3', null],
    ['a,1', null],
  ])('parseCellKey(%j) is %j', (key, expected) => {
    expect(parseCellKey(key)).toEqual(expected);
  });

  it('compares points within the tolerance on both axes', () => {
    expect(pointsNear({ xM: 0, yM: 0 }, { xM: 5e-10, yM: -5e-10 })).toBe(true);
    expect(pointsNear({ xM: 0, yM: 0 }, { xM: 2e-9, yM: 0 })).toBe(false);
    expect(pointsNear({ xM: 0, yM: 0 }, { xM: 0.01, yM: 0 }, 0.1)).toBe(true);
  });
});
