import { toast } from 'sonner';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../../backend/invoke-command';
import type { GridDefinition } from '../../model/project';
import { useProjectStore } from '../../stores/project-store';
import { editor, openProject } from '../../editor/interaction/interaction-fixtures';
import { testGrid, testRegion } from '../../editor/render/scene-fixtures';
import { readGridCount, regenerateGrid } from './regenerate-grid';

vi.mock('../../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));
vi.mock('sonner', () => ({ toast: { error: vi.fn() } }));

const invoke = vi.mocked(invokeCommand);
const grid = (n: number): GridDefinition => ({
  ...testGrid,
  longestEdgeCount: n,
  nx: n,
  ny: n,
  cellSizeXM: 0.01 / n,
  cellSizeYM: 0.01 / n,
});

beforeEach(() => {
  vi.clearAllMocks();
  openProject([testRegion({ id: 'a' })]);
  editor().setSelectedCells(new Set(['1,1', '2,1']));
});

describe('readGridCount', () => {
  it.each([
    ['12.6', 13],
    ['2.5', 3],
    ['1', 1],
    ['1001', 1001],
    ['0.5', null],
    ['abc', null],
    ['', null],
    ['0x10', null],
    ['-4', null],
  ])('reads %j as %j', (text, count) => {
    expect(readGridCount(text)).toBe(count);
  });
});

describe('regenerateGrid', () => {
  it('asks for the die in millimetres and commits the answer, leaving the regions', async () => {
    invoke.mockResolvedValueOnce(grid(20));
    const regions = useProjectStore.getState().project?.regions;
    expect(await regenerateGrid('grid-settings', 20)).toBe(true);
    expect(invoke).toHaveBeenCalledWith('vorelith_compute_grid', {
      lengthXMm: 10,
      widthYMm: 10,
      longestEdgeCount: 20,
    });
    const { project, lastCommitLabel } = useProjectStore.getState();
    expect([project?.grid, project?.regions, lastCommitLabel]).toEqual([
      grid(20),
      regions,
      'grid-settings',
    ]);
  });

  it.each([
    ['other cell counts clear', 20, 0],
    ['the same cell counts keep', 10, 2],
  ])('a grid with %s the cell selection', async (_case, n, kept) => {
    invoke.mockResolvedValueOnce(grid(n));
    await regenerateGrid('grid-regenerate', n);
    expect(editor().selectedCells.size).toBe(kept);
  });

  it('keeps the grid and the cells when the back end refuses', async () => {
    invoke.mockRejectedValueOnce({
      kind: 'invalidInput',
      message: 'Grid count N must be in the range 1..1000',
    });
    const before = useProjectStore.getState().project;
    expect(await regenerateGrid('grid-settings', 1001)).toBe(false);
    expect(useProjectStore.getState().project).toBe(before);
    expect(editor().selectedCells.size).toBe(2);
  });

  it.each([-3, 5_000_000_000, Number.POSITIVE_INFINITY])(
    'refuses a count of %s with the range message, which the argument could not carry',
    async (count) => {
      const before = useProjectStore.getState().project;
      expect(await regenerateGrid('grid-regenerate', count)).toBe(false);
      expect(toast.error).toHaveBeenCalledWith('Grid count N must be in the range 1..1000');
      expect(invoke).not.toHaveBeenCalled();
      expect(useProjectStore.getState().project).toBe(before);
    },
  );
});
