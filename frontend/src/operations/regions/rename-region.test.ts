import { beforeEach, describe, expect, it } from 'vitest';
import { useProjectStore } from '../../stores/project-store';
import { openProject, region } from '../../editor/interaction/interaction-fixtures';
import { testRegion } from '../../editor/render/scene-fixtures';
import { renameRegion } from './rename-region';

beforeEach(() => openProject([testRegion({ id: 'a', name: 'Old' }), testRegion({ id: 'b' })]));

describe('renameRegion', () => {
  it.each([
    [' A ', 'A'],
    ['Core\t', 'Core'],
    // Another region's name may repeat; validation reports duplicates.
    ['b', 'b'],
  ])('stores %j as %j', (text, stored) => {
    expect(renameRegion('a', text)).toBe(true);
    expect(region('a')?.name).toBe(stored);
    expect(useProjectStore.getState().lastCommitLabel).toBe('rename-region');
  });

  it.each(['', '   '])('refuses %j and commits nothing', (text) => {
    const before = useProjectStore.getState().project;
    expect(renameRegion('a', text)).toBe(false);
    expect(useProjectStore.getState().project).toBe(before);
  });
});
