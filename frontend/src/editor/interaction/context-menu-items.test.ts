import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { CanvasContextMenu } from '../../stores/editor-store';
import { mmRect, testRegion } from '../render/scene-fixtures';
import { contextMenuItems } from './context-menu-items';
import { editor, mm, openProject, region, regions, roundedMm } from './interaction-fixtures';
// Registers the entries that the runner runs by id.
import '../../commands/registry';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const shown = testRegion({ id: 'shown', polygon: { vertices: mmRect(1, 1, 4, 4) } });
const hidden = testRegion({ id: 'hidden', visible: false });
const locked = testRegion({ id: 'locked', locked: true });

const items = (menu: Omit<CanvasContextMenu, 'x' | 'y'>) =>
  contextMenuItems({ x: 0, y: 0, ...menu }, regions());
const labelsAndStates = (menu: Omit<CanvasContextMenu, 'x' | 'y'>) =>
  items(menu).map((item) => [item.label, item.enabled]);
const choose = (menu: Omit<CanvasContextMenu, 'x' | 'y'>, label: string) =>
  items(menu)
    .find((item) => item.label === label)
    ?.run();

beforeEach(() => openProject([shown, hidden, locked]));

describe('the region menu', () => {
  it.each([
    ['a visible unlocked region', ['shown'], [true, false, true]],
    ['a hidden one', ['hidden'], [false, true, true]],
    ['a locked one', ['locked'], [true, false, false]],
    ['a mixed set', ['hidden', 'locked'], [true, true, true]],
  ])('offers Visible, Hide and Lock by what %s allows', (_name, ids, [hide, show, lock]) => {
    // Opening the region menu makes its regions the selection.
    editor().setSelectedRegionIds(new Set(ids));
    expect(labelsAndStates({ kind: 'region', regionIds: ids })).toEqual([
      ['Visible', show],
      ['Hide', hide],
      ['Hide Others', true],
      ['Lock', lock],
      ['Delete', true],
    ]);
  });

  it('offers nothing for regions that are gone, as after an undo with the menu open', () => {
    editor().setSelectedRegionIds(new Set(['gone']));
    expect(labelsAndStates({ kind: 'region', regionIds: ['gone'] })).toEqual([
      ['Visible', false],
      ['Hide', false],
      ['Hide Others', false],
      ['Lock', false],
      ['Delete', false],
    ]);
  });

  it('shows exactly the menu regions with Hide Others, a hidden one among them', () => {
    choose({ kind: 'region', regionIds: ['hidden'] }, 'Hide Others');
    expect(regions().map((r) => [r.id, r.visible])).toEqual([
      ['shown', false],
      ['hidden', true],
      ['locked', false],
    ]);
  });

  it('hides, shows and locks the menu regions', () => {
    choose({ kind: 'region', regionIds: ['shown', 'locked'] }, 'Hide');
    expect([region('shown')?.visible, region('locked')?.visible]).toEqual([false, false]);
    choose({ kind: 'region', regionIds: ['shown'] }, 'Visible');
    choose({ kind: 'region', regionIds: ['shown'] }, 'Lock');
    expect(region('shown')).toMatchObject({ visible: true, locked: true });
  });

  it('deletes the selection', async () => {
    editor().setSelectedRegionIds(new Set(['shown', 'locked']));
    choose({ kind: 'region', regionIds: ['shown', 'locked'] }, 'Delete');
    await vi.waitFor(() => expect(regions().map((r) => r.id)).toEqual(['hidden']));
    expect(editor().selectedRegionIds.size).toBe(0);
  });
});

describe('the canvas menu', () => {
  it('shows all regions and unlocks all, each enabled only when it has work', async () => {
    expect(labelsAndStates({ kind: 'canvas' })).toEqual([
      ['Show All', true],
      ['Unlock All', true],
    ]);
    choose({ kind: 'canvas' }, 'Show All');
    choose({ kind: 'canvas' }, 'Unlock All');
    await vi.waitFor(() => expect(region('locked')?.locked).toBe(false));
    expect(regions().every((r) => r.visible)).toBe(true);
    expect(labelsAndStates({ kind: 'canvas' })).toEqual([
      ['Show All', false],
      ['Unlock All', false],
    ]);
  });
});

describe('the vertex and edge menus', () => {
  it('adds the clicked point after the edge start, and deletes a vertex', () => {
    choose({ kind: 'edge', regionId: 'shown', edgeIndex: 0, point: mm(2, 0.5) }, 'Add Vertex');
    expect(roundedMm(region('shown')?.polygon.vertices ?? [])[1]).toEqual([2, 0.5]);
    choose({ kind: 'vertex', regionId: 'shown', vertexIndex: 1 }, 'Delete Vertex');
    expect(region('shown')?.polygon.vertices).toHaveLength(4);
  });
});
