import { beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import type { ShellBridge } from '../shell/bridge';
import { useAppViewStore } from '../stores/app-view-store';
import { useProjectStore } from '../stores/project-store';
import {
  discardChangesAndClose,
  listenCloseRequested,
  requestWindowClose,
  saveAndClose,
} from './close-flow';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const registry = vi.hoisted(() => ({
  save: vi.fn<() => Promise<void>>(),
}));
vi.mock('../runner/run-command', () => ({
  runCommand: (id: string) => (id === 'file.save' ? registry.save() : Promise.resolve()),
  isCommandEnabled: () => true,
}));

// The page resolves its current window once, so one fake shell serves every test.
const shell: {
  destroy: ReturnType<typeof vi.fn<() => Promise<void>>>;
  unlisten: ReturnType<typeof vi.fn<() => Promise<void>>>;
  emitClose: () => void;
  listen: ReturnType<
    typeof vi.fn<(event: string, handler: () => void) => Promise<() => Promise<void>>>
  >;
} = {
  destroy: vi.fn<() => Promise<void>>(),
  unlisten: vi.fn<() => Promise<void>>(),
  emitClose: () => undefined,
  listen: vi.fn((_event: string, handler: () => void) => {
    shell.emitClose = handler;
    return Promise.resolve(shell.unlisten);
  }),
};

function enterShell() {
  window.__VORELITH_SHELL__ = true;
  window.__vorelith = {
    window: { destroy: shell.destroy },
    listen: shell.listen,
  } as unknown as ShellBridge;
}

const project = () => useProjectStore.getState();
const activeDialog = () => useAppViewStore.getState().activeDialog;

function makeDirty() {
  project().commit('die-name', (draft) => ({ ...draft, projectName: 'Edited' }));
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  shell.destroy.mockReset().mockResolvedValue(undefined);
  shell.unlisten.mockReset().mockResolvedValue(undefined);
  shell.listen.mockClear();
  enterShell();
  project().setProject(fallbackDefaultProject());
  useAppViewStore.getState().closeDialog();
  registry.save.mockReset();
});

describe('requestWindowClose', () => {
  it('destroys the window at once when the project is clean', async () => {
    requestWindowClose();
    await vi.waitFor(() => expect(shell.destroy).toHaveBeenCalledTimes(1));
    expect(activeDialog()).toBeNull();
  });

  it('asks first when there are unsaved changes, replacing an open dialog', async () => {
    makeDirty();
    useAppViewStore.getState().openDialog('grid-settings');
    requestWindowClose();
    expect(activeDialog()).toBe('unsaved-changes');
    expect(shell.destroy).not.toHaveBeenCalled();
  });

  it('runs for every close request of the shell until the listener is removed', async () => {
    makeDirty();
    const stop = listenCloseRequested();
    await vi.waitFor(() => expect(shell.listen).toHaveBeenCalled());
    shell.emitClose();
    expect(activeDialog()).toBe('unsaved-changes');
    await Promise.resolve();
    stop();
    expect(shell.unlisten).toHaveBeenCalledTimes(1);
  });

  it('removes a listener whose set-up finishes after it was stopped', async () => {
    listenCloseRequested()();
    await vi.waitFor(() => expect(shell.unlisten).toHaveBeenCalledTimes(1));
  });

  it('never listens outside the shell', () => {
    delete window.__VORELITH_SHELL__;
    listenCloseRequested()();
    expect(shell.listen).not.toHaveBeenCalled();
  });
});

describe("Don't Save", () => {
  it('marks the project clean, closes the dialog and destroys the window', async () => {
    makeDirty();
    useAppViewStore.getState().openDialog('unsaved-changes');
    let dirtyWhileDestroying: boolean | null = null;
    shell.destroy.mockImplementation(() => {
      dirtyWhileDestroying = project().isDirty;
      return Promise.resolve();
    });
    await discardChangesAndClose();
    expect(shell.destroy).toHaveBeenCalledTimes(1);
    expect(dirtyWhileDestroying).toBe(false);
    expect([project().isDirty, activeDialog()]).toEqual([false, null]);
  });

  it('restores the dirty flag when the window cannot be destroyed, so a later close asks again', async () => {
    shell.destroy.mockRejectedValue(new Error('gone'));
    makeDirty();
    await discardChangesAndClose();
    expect(project().isDirty).toBe(true);
    requestWindowClose();
    expect(activeDialog()).toBe('unsaved-changes');
  });
});

describe('Save', () => {
  it('closes once the save has left the project clean', async () => {
    makeDirty();
    useAppViewStore.getState().openDialog('unsaved-changes');
    registry.save.mockImplementation(async () => {
      await Promise.resolve();
      expect(shell.destroy).not.toHaveBeenCalled();
      project().markClean();
    });
    await saveAndClose();
    expect(shell.destroy).toHaveBeenCalledTimes(1);
    expect(activeDialog()).toBeNull();
  });

  it.each([
    ['a cancelled Save As dialog', () => Promise.resolve()],
    ['a failed save', () => Promise.reject(new Error('disk full'))],
  ])('keeps the window, the dialog and the dirty flag after %s', async (_name, save) => {
    makeDirty();
    useAppViewStore.getState().openDialog('unsaved-changes');
    registry.save.mockImplementation(save);
    await saveAndClose();
    expect(shell.destroy).not.toHaveBeenCalled();
    expect([project().isDirty, activeDialog()]).toEqual([true, 'unsaved-changes']);
  });
});
