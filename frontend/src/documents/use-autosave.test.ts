import { renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import { installFakeShell, removeFakeShell, type FakeShell } from '../shell/fake-shell';
import { useProjectStore } from '../stores/project-store';
import { saveProjectTo } from './save-project';
import { autosavePeriodMs, useAutosave } from './use-autosave';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const path = '/p/chip.vorelith.json';
const store = () => useProjectStore.getState();
const edit = (projectName = 'Edited') =>
  store().commit('die-name', (project) => ({ ...project, projectName }));

let shell: FakeShell;
let holdSaves: boolean;

beforeEach(() => {
  vi.useFakeTimers();
  holdSaves = false;
  shell = installFakeShell(() => (holdSaves ? new Promise(() => undefined) : null));
});
afterEach(() => {
  vi.useRealTimers();
  removeFakeShell();
});

const saves = () => shell.calls('vorelith_save_project');

describe('the autosave timer', () => {
  it('writes a dirty saved document beside its file once a full period has passed', async () => {
    store().setProject(fallbackDefaultProject(), path);
    edit();
    const view = renderHook(useAutosave);
    await vi.advanceTimersByTimeAsync(autosavePeriodMs - 1);
    expect(saves()).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(saves()).toEqual([
      { project: expect.objectContaining({ projectName: 'Edited' }), path: `${path}.autosave` },
    ]);
    expect(store()).toMatchObject({ isDirty: true, filePath: path });
    view.unmount();
    await vi.advanceTimersByTimeAsync(autosavePeriodMs);
    expect(saves()).toHaveLength(1);
  });

  it('counts the period from the first unsaved change, and again after each copy while still dirty', async () => {
    store().setProject(fallbackDefaultProject(), path);
    renderHook(useAutosave);
    await vi.advanceTimersByTimeAsync(100_000);
    edit();
    await vi.advanceTimersByTimeAsync(autosavePeriodMs - 1);
    // A later change does not put the copy off.
    edit();
    expect(saves()).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(saves()).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(autosavePeriodMs);
    expect(saves()).toHaveLength(2);
  });

  it('stops counting when the document is saved, and starts afresh with the next change', async () => {
    store().setProject(fallbackDefaultProject(), path);
    edit();
    renderHook(useAutosave);
    await vi.advanceTimersByTimeAsync(200_000);
    await saveProjectTo(path);
    await vi.advanceTimersByTimeAsync(200_000);
    edit('Edited again');
    await vi.advanceTimersByTimeAsync(autosavePeriodMs - 1);
    expect(saves().map((args) => args.path)).toEqual([path]);
    await vi.advanceTimersByTimeAsync(1);
    expect(saves().map((args) => args.path)).toEqual([path, `${path}.autosave`]);
  });

  it.each([
    ['clean', () => store().setProject(fallbackDefaultProject(), path)],
    [
      'never saved',
      () => {
        store().setProject(fallbackDefaultProject());
        edit();
      },
    ],
  ])('leaves a %s document alone', async (_, prepare) => {
    prepare();
    renderHook(useAutosave);
    await vi.advanceTimersByTimeAsync(autosavePeriodMs * 2);
    expect(saves()).toHaveLength(0);
  });

  it('skips its tick while a save is on its way', async () => {
    store().setProject(fallbackDefaultProject(), path);
    edit();
    renderHook(useAutosave);
    holdSaves = true;
    void saveProjectTo(path);
    await vi.advanceTimersByTimeAsync(autosavePeriodMs);
    expect(saves().map((args) => args.path)).toEqual([path]);
  });

  it('does not start outside the desktop shell', async () => {
    removeFakeShell();
    store().setProject(fallbackDefaultProject(), path);
    edit();
    renderHook(useAutosave);
    await vi.advanceTimersByTimeAsync(autosavePeriodMs);
    expect(shell.invoke).not.toHaveBeenCalled();
  });
});
