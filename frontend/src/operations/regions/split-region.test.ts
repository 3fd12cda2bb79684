import { beforeEach, describe, expect, it, vi } from 'vitest';
import { invokeCommand } from '../../backend/invoke-command';
import { useProjectStore } from '../../stores/project-store';
import { editor, openProject, regions } from '../../editor/interaction/interaction-fixtures';
import { testRegion } from '../../editor/render/scene-fixtures';
import { splitRegion, splitRegionArgs } from './split-region';

vi.mock('../../backend/invoke-command', () => ({ invokeCommand: vi.fn() }));

const invoke = vi.mocked(invokeCommand);
const core = testRegion({ id: 'core', name: 'Core' });
const other = testRegion({ id: 'other' });
const pieces = [testRegion({ id: 'p1', name: 'Core_1' }), testRegion({ id: 'p2', name: 'Core_2' })];

beforeEach(() => {
  vi.clearAllMocks();
  openProject([core, other]);
});

describe('splitting a region', () => {
  it.each([
    ['vertical', 0.004],
    ['horizontal', 0],
  ] as const)('sends a %s line at %s m, shared by area', (direction, positionM) => {
    expect(splitRegionArgs(core, direction, positionM)).toEqual({
      region: core,
      line: { kind: direction, positionM, gridIndex: null, start: null, end: null },
      mode: 'byArea',
    });
  });

  it('replaces the region by its pieces at the end and selects them', async () => {
    invoke.mockResolvedValueOnce(pieces);
    expect(await splitRegion(core, 'vertical', 0.004)).toBe(true);
    expect(regions().map((r) => r.id)).toEqual(['other', 'p1', 'p2']);
    expect([...editor().selectedRegionIds]).toEqual(['p1', 'p2']);
    expect(useProjectStore.getState().lastCommitLabel).toBe('split-region');
  });

  it('changes nothing when the back end refuses or the region is gone by the answer', async () => {
    invoke.mockRejectedValueOnce({
      kind: 'geometry',
      message: 'Split produced no valid sub-regions',
    });
    const before = useProjectStore.getState().project;
    expect(await splitRegion(core, 'vertical', 0.004)).toBe(false);
    expect(useProjectStore.getState().project).toBe(before);
    invoke.mockResolvedValueOnce(pieces);
    const gone = testRegion({ id: 'gone' });
    expect(await splitRegion(gone, 'vertical', 0.004)).toBe(false);
    expect(useProjectStore.getState().project).toBe(before);
  });
});
