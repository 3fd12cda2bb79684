import { beforeEach, describe, expect, it, vi } from 'vitest';
import { toast } from 'sonner';
import { invokeCommand } from '../../backend/invoke-command';
import { useAppViewStore } from '../../stores/app-view-store';
import { useProjectStore } from '../../stores/project-store';
import { editor, openProject, regions } from '../../editor/interaction/interaction-fixtures';
import { testDie, testGrid, testRegion } from '../../editor/render/scene-fixtures';
import { mergeSelectedRegions } from './merge-selected-regions';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));
vi.mock('../../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));

const invoke = vi.mocked(invokeCommand);
const a = testRegion({ id: 'a', sourceCells: [[0, 0]] });
const b = testRegion({ id: 'b' });
const c = testRegion({ id: 'c', sourceCells: [[1, 0]] });
const merged = testRegion({
  id: 'm',
  name: 'a_merged',
  sourceCells: [
    [0, 0],
    [1, 0],
  ],
});

beforeEach(() => {
  vi.clearAllMocks();
  openProject([a, b, c]);
  useAppViewStore.setState({ activeDialog: null });
});

describe('mergeSelectedRegions', () => {
  it('sends the selection in project order and puts the merged region in its place at the end', async () => {
    editor().setSelectedRegionIds(new Set(['c', 'a']));
    invoke.mockResolvedValueOnce(merged);
    await mergeSelectedRegions();
    expect(invoke).toHaveBeenCalledWith('vorelith_merge_regions', {
      grid: testGrid,
      die: testDie,
      regions: [a, c],
    });
    expect(regions().map((r) => r.id)).toEqual(['b', 'm']);
    expect([...editor().selectedRegionIds]).toEqual(['m']);
    expect(useProjectStore.getState().lastCommitLabel).toBe('merge-regions');
    expect(toast.success).toHaveBeenCalledWith('Regions merged');
  });

  it('opens the Merge Conflict dialog when the back end refuses, changing nothing', async () => {
    editor().setSelectedRegionIds(new Set(['a', 'b']));
    invoke.mockRejectedValueOnce({
      kind: 'invalidInput',
      message: 'Only grid-generated regions can be merged',
    });
    const before = useProjectStore.getState().project;
    await mergeSelectedRegions();
    expect(useAppViewStore.getState().activeDialog).toBe('merge-conflict');
    expect(useProjectStore.getState().project).toBe(before);
  });

  it('does nothing for fewer than two selected regions', async () => {
    editor().setSelectedRegionIds(new Set(['a']));
    await mergeSelectedRegions();
    expect(invoke).not.toHaveBeenCalled();
  });
});
