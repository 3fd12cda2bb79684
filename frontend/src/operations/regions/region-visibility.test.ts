import { beforeEach, describe, expect, it } from 'vitest';
import { useProjectStore } from '../../stores/project-store';
import { openProject, regions } from '../../editor/interaction/interaction-fixtures';
import { testRegion } from '../../editor/render/scene-fixtures';
import { lockRegions } from './lock-regions';
import { hideOtherRegions, setRegionsVisible, showAllRegions } from './region-visibility';

const project = () => useProjectStore.getState().project;

beforeEach(() => openProject([testRegion({ id: 'a' }), testRegion({ id: 'b', visible: false })]));

describe('visibility and lock operations', () => {
  it('commit each change under its own label', () => {
    const steps: [() => void, string][] = [
      [() => setRegionsVisible(new Set(['a']), false), 'region-visibility'],
      [() => hideOtherRegions(new Set(['b'])), 'hide-other-regions'],
      [showAllRegions, 'show-all-regions'],
      [() => lockRegions(new Set(['b'])), 'lock-regions'],
    ];
    for (const [step, label] of steps) {
      step();
      expect(useProjectStore.getState().lastCommitLabel).toBe(label);
    }
    expect(regions().map((r) => [r.id, r.visible, r.locked])).toEqual([
      ['a', true, false],
      ['b', true, true],
    ]);
  });

  it('do nothing for an empty set, and Show All nothing when none is hidden', () => {
    const before = project();
    setRegionsVisible(new Set(), true);
    hideOtherRegions(new Set());
    lockRegions(new Set());
    expect(project()).toBe(before);
    setRegionsVisible(new Set(['b']), true);
    const shown = project();
    showAllRegions();
    expect(project()).toBe(shown);
  });
});
