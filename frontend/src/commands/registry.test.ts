import { beforeEach, describe, expect, it, vi } from 'vitest';
import { toast } from 'sonner';
import { fallbackDefaultProject } from '../model/default-project';
import type { DieRegion } from '../model/project';
import { useAppViewStore } from '../stores/app-view-store';
import { initialEditorFields, useEditorStore } from '../stores/editor-store';
import { useProjectStore } from '../stores/project-store';
import { menuModel } from './menu-model';
import { createCommands, findCommand } from './registry';
import { isCommandEnabled, runCommand } from '../runner/run-command';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const editor = () => useEditorStore.getState();
const project = () => useProjectStore.getState().project;

function region(id: string, priority: number, locked = false): DieRegion {
  return { id, name: id, priority, locked, color: '#123456', visible: true } as DieRegion;
}

beforeEach(() => {
  useEditorStore.setState(initialEditorFields());
  useProjectStore.getState().setProject({
    ...fallbackDefaultProject(),
    regions: [region('r1', 3), region('r2', 1), region('r3', 7), region('r4', 2), region('r5', 5)],
  });
});

describe('the registry', () => {
  it('holds 50 entries with unique ids, and every menu item names one of them', () => {
    const ids = createCommands().map((command) => command.id);
    expect(ids).toHaveLength(50);
    expect(new Set(ids).size).toBe(50);
    for (const menu of menuModel) {
      for (const item of menu.items) if (item !== 'separator') expect(ids).toContain(item);
    }
    expect(menuModel.map((menu) => menu.label)).toEqual([
      'File',
      'Edit',
      'View',
      'Leakage',
      'Help',
    ]);
  });

  it('ignores an id it does not hold', async () => {
    await expect(runCommand('file.frobnicate')).resolves.toBeUndefined();
    expect(toast.error).not.toHaveBeenCalled();
  });

  it('refuses to run the window commands before the context is registered', async () => {
    await expect(runCommand('window.close')).rejects.toThrow('Command context not initialized');
  });

  it('offers Save only while the project has unsaved changes', () => {
    expect(findCommand('file.save')).toMatchObject({ label: 'Save', shortcut: 'Ctrl+S' });
    expect(isCommandEnabled('file.save')).toBe(false);
  });
});

describe('the region entries', () => {
  it.each([
    ['region.rename', [false, true, false]],
    ['region.split', [false, true, false]],
    ['region.merge', [false, false, true]],
    ['region.delete', [false, true, true]],
    ['region.editVertices', [false, true, false]],
  ])('enable %s for none, one and two selected regions', (id, expected) => {
    const states = [[], ['r1'], ['r1', 'r2']].map((ids) => {
      editor().setSelectedRegionIds(new Set(ids));
      return isCommandEnabled(id);
    });
    expect(states).toEqual(expected);
  });

  it('disables every entry on the selection while it names no region of the project', async () => {
    // The selection of a region that an undo took away.
    useProjectStore.getState().commit('duplicate-regions', (draft) => ({
      ...draft,
      regions: [...draft.regions, region('gone', 6)],
    }));
    useProjectStore.getState().undo();
    editor().setSelectedRegionIds(new Set(['gone']));
    const ids = [
      'edit.delete',
      'edit.toggleLock',
      'edit.duplicate',
      'region.rename',
      'region.delete',
      'region.split',
      'region.duplicate',
      'region.editVertices',
    ];
    expect(ids.filter((id) => isCommandEnabled(id))).toEqual([]);
    for (const id of ['edit.delete', 'edit.toggleLock', 'edit.duplicate']) await runCommand(id);
    expect(useProjectStore.getState().canRedo()).toBe(true);
    expect(useProjectStore.getState().past).toHaveLength(0);

    // A stale id beside a live one counts only the live one.
    editor().setSelectedRegionIds(new Set(['gone', 'r1']));
    expect(isCommandEnabled('region.rename')).toBe(true);
    expect(isCommandEnabled('region.merge')).toBe(false);
  });

  it('enables creation from cells only while cells are selected, on Enter', () => {
    expect(findCommand('region.createFromCells')).toMatchObject({ shortcut: 'Enter' });
    expect(isCommandEnabled('region.createFromCells')).toBe(false);
    editor().setSelectedCells(new Set(['0,0']));
    expect(isCommandEnabled('region.createFromCells')).toBe(true);
  });

  it.each([
    ['grid.settings', 'grid-settings'],
    ['region.rename', 'rename-region'],
    ['region.split', 'split-region'],
  ])('%s opens the dialog %s', async (id, dialog) => {
    editor().setSelectedRegionIds(new Set(['r1']));
    await runCommand(id);
    expect(useAppViewStore.getState().activeDialog).toBe(dialog);
  });

  it('selects every unlocked region with Select All, hidden ones included', async () => {
    useProjectStore.getState().commit('lock-regions', (draft) => ({
      ...draft,
      regions: draft.regions.map((r) => ({
        ...r,
        locked: r.id === 'r2',
        visible: r.id !== 'r3',
      })),
    }));
    await runCommand('edit.selectAll');
    expect([...editor().selectedRegionIds]).toEqual(['r1', 'r3', 'r4', 'r5']);
    expect(useProjectStore.getState().lastCommitLabel).toBe('lock-regions');
  });
});

describe('inline actions', () => {
  it('duplicates the selection in project order behind the others and selects the copies', async () => {
    editor().setSelectedRegionIds(new Set(['r3', 'r1']));
    await runCommand('edit.duplicate');
    const copies = project()?.regions.slice(5) ?? [];
    expect(copies.map((r) => [r.name, r.priority])).toEqual([
      ['r1_copy', 6],
      ['r3_copy', 7],
    ]);
    expect(
      copies.every((r) =>
        /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/.test(r.id),
      ),
    ).toBe(true);
    expect([...editor().selectedRegionIds]).toEqual(copies.map((r) => r.id));
    expect(useProjectStore.getState().lastCommitLabel).toBe('duplicate-regions');
  });

  it('locks a mixed selection, then unlocks it once all are locked', async () => {
    useProjectStore.getState().commit('lock-regions', (draft) => ({
      ...draft,
      regions: draft.regions.map((r, index) => ({ ...r, locked: index === 0 })),
    }));
    editor().setSelectedRegionIds(new Set(['r1', 'r2']));
    await runCommand('edit.toggleLock');
    expect(
      project()
        ?.regions.slice(0, 2)
        .map((r) => r.locked),
    ).toEqual([true, true]);
    await runCommand('edit.toggleLock');
    expect(
      project()
        ?.regions.slice(0, 2)
        .map((r) => r.locked),
    ).toEqual([false, false]);
  });

  it('enables Unlock All only while a region is locked', async () => {
    expect(isCommandEnabled('edit.unlockAll')).toBe(false);
    editor().setSelectedRegionIds(new Set(['r4']));
    await runCommand('edit.toggleLock');
    expect(isCommandEnabled('edit.unlockAll')).toBe(true);
    await runCommand('edit.unlockAll');
    expect(project()?.regions.some((r) => r.locked)).toBe(false);
    expect(toast.success).toHaveBeenCalledWith('All regions unlocked');
  });

  it.each([
    ['view.zoomIn', 190, 200],
    ['view.zoomIn', 200, 200],
    ['view.zoomOut', 0.11, 0.1],
    ['view.zoomOut', 12, 10],
  ])('%s from zoom %s gives %s with the pan unchanged', async (id, zoom, expected) => {
    editor().setCamera({ x: 0.001, y: 0.002, zoom });
    await runCommand(id);
    expect(editor().camera.x).toBe(0.001);
    expect(editor().camera.y).toBe(0.002);
    expect(editor().camera.zoom).toBeCloseTo(expected, 12);
  });

  it('undoes and redoes through the registry with their enabled rules', async () => {
    expect(isCommandEnabled('edit.undo')).toBe(false);
    useProjectStore.getState().commit('die-name', (draft) => ({ ...draft, projectName: 'B' }));
    await runCommand('edit.undo');
    expect([project()?.projectName, isCommandEnabled('edit.redo')]).toEqual(['Untitled', true]);
    await runCommand('edit.redo');
    expect(project()?.projectName).toBe('B');
  });
});
