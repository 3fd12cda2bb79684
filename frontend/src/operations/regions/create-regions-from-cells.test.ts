import { beforeEach, describe, expect, it, vi } from 'vitest';
import { toast } from 'sonner';
import { invokeCommand } from '../../backend/invoke-command';
import { paletteColor } from '../../lib/palettes';
import type { Cell, PolygonSet } from '../../model/project';
import { cellKey } from '../../stores/editor-tools';
import { useProjectStore } from '../../stores/project-store';
import { editor, openProject, regions } from '../../editor/interaction/interaction-fixtures';
import { mmRect, testDie, testGrid, testRegion } from '../../editor/render/scene-fixtures';
import { anchorCellKey, connectedCellGroups } from './cell-groups';
import {
  createRegionsFromCells,
  holesMessage,
  noOutlineMessage,
} from './create-regions-from-cells';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn(), info: vi.fn() } }));
vi.mock('../../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));

const invoke = vi.mocked(invokeCommand);
const outline = (x0: number, y0: number, x1: number, y1: number) => ({
  vertices: mmRect(x0, y0, x1, y1),
});

function selectCells(cells: Cell[]) {
  editor().setSelectedCells(new Set(cells.map(([i, j]) => cellKey(i, j))));
}

function answer(set: PolygonSet) {
  invoke.mockResolvedValueOnce(set);
}

beforeEach(() => {
  vi.clearAllMocks();
  openProject(['a', 'b', 'c', 'd', 'e'].map((id) => testRegion({ id })));
});

describe('createRegionsFromCells', () => {
  it('makes one region from one group, numbered after the others, and deselects the cells', async () => {
    useProjectStore.getState().commit('delete-regions', (draft) => {
      draft.regions = draft.regions.slice(0, 2);
      return draft;
    });
    selectCells([
      [3, 3],
      [4, 3],
    ]);
    answer({ outer: [outline(3, 3, 5, 4)], holes: [] });
    await createRegionsFromCells();
    expect(invoke).toHaveBeenCalledWith('vorelith_cells_to_polygons', {
      grid: testGrid,
      die: testDie,
      cells: [
        [3, 3],
        [4, 3],
      ],
    });
    const created = regions()[2];
    expect(created).toMatchObject({
      name: 'Region_3',
      priority: 3,
      color: paletteColor('google', 2),
      polygon: outline(3, 3, 5, 4),
      sourceCells: [
        [3, 3],
        [4, 3],
      ],
    });
    expect([...editor().selectedRegionIds]).toEqual([created?.id]);
    expect(editor().selectedCells.size).toBe(0);
    expect(useProjectStore.getState().lastCommitLabel).toBe('create-region');
    expect(toast.success).toHaveBeenCalledWith('Region created');
    expect(toast.info).not.toHaveBeenCalled();
  });

  it('gives each region of separate groups its own cells, whatever order the outlines come in', async () => {
    selectCells([
      [0, 0],
      [5, 5],
      [1, 0],
      // Touches (5, 5) only at a corner: a group of its own.
      [6, 6],
    ]);
    answer({ outer: [outline(6, 6, 7, 7), outline(5, 5, 6, 6), outline(0, 0, 2, 1)], holes: [] });
    await createRegionsFromCells();
    expect(
      regions()
        .slice(5)
        .map((r) => [r.name, r.priority, r.sourceCells]),
    ).toEqual([
      ['Region_6_1', 6, [[6, 6]]],
      ['Region_7_2', 7, [[5, 5]]],
      [
        'Region_8_3',
        8,
        [
          [0, 0],
          [1, 0],
        ],
      ],
    ]);
    expect(toast.info).toHaveBeenCalledWith(
      'Selected cells span 3 disconnected regions; split into multiple regions',
    );
    expect(toast.success).toHaveBeenCalledWith('Created 3 region(s)');
    expect(vi.mocked(toast.info).mock.invocationCallOrder[0]).toBeLessThan(
      vi.mocked(toast.success).mock.invocationCallOrder[0] ?? 0,
    );
    expect(editor().selectedRegionIds.size).toBe(3);
  });

  it.each([
    [
      'an enclosed gap',
      { outer: [outline(0, 0, 3, 3)], holes: [outline(1, 1, 2, 2)] },
      holesMessage,
    ],
    ['no outline', { outer: [], holes: [] }, noOutlineMessage],
  ])('refuses %s and keeps the cells selected', async (_case, set, message) => {
    selectCells([[0, 0]]);
    answer(set);
    const before = useProjectStore.getState().project;
    await createRegionsFromCells();
    expect(toast.error).toHaveBeenCalledWith(message);
    expect(useProjectStore.getState().project).toBe(before);
    expect(editor().selectedCells.size).toBe(1);
  });

  it('changes nothing when the back end fails, and asks nothing without selected cells', async () => {
    await createRegionsFromCells();
    expect(invoke).not.toHaveBeenCalled();
    selectCells([[0, 0]]);
    invoke.mockRejectedValueOnce({ kind: 'geometry', message: 'Degenerate polygon' });
    const before = useProjectStore.getState().project;
    await createRegionsFromCells();
    expect(useProjectStore.getState().project).toBe(before);
  });

  it('creates once when Enter comes twice before the back end answers', async () => {
    selectCells([[0, 0]]);
    answer({ outer: [outline(0, 0, 1, 1)], holes: [] });
    await Promise.all([createRegionsFromCells(), createRegionsFromCells()]);
    expect(regions()).toHaveLength(6);
  });
});

describe('cell groups', () => {
  it('joins cells by shared sides only', () => {
    const { groups } = connectedCellGroups([
      [0, 0],
      [1, 1],
      [0, 1],
      [3, 3],
    ]);
    expect(groups).toEqual([
      [
        [0, 0],
        [1, 1],
        [0, 1],
      ],
      [[3, 3]],
    ]);
  });

  it('anchors an outline at the cell of its lowest, then leftmost, corner', () => {
    // An L of cells (2, 1), (1, 2), (2, 2) on 1 mm cells, starting at an upper vertex.
    const vertices = mmRect(1, 2, 3, 3).slice(2);
    vertices.push(
      ...[
        { xM: 0.001, yM: 0.002 },
        { xM: 0.002, yM: 0.002 },
        { xM: 0.002, yM: 0.001 },
      ],
    );
    vertices.push({ xM: 0.003, yM: 0.001 });
    expect(anchorCellKey({ vertices }, testDie, testGrid)).toBe(cellKey(2, 1));
  });
});
