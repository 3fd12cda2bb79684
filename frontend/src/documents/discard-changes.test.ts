import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import { installFakeShell, removeFakeShell, type FakeShell } from '../shell/fake-shell';
import { useProjectStore } from '../stores/project-store';
import { mayDiscardChanges } from './discard-changes';
// Registers the entries that the runner runs by id.
import '../commands/registry';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const path = '/p/chip.vorelith.json';
const store = () => useProjectStore.getState();

let shell: FakeShell;
let saveFails: boolean;

beforeEach(() => {
  saveFails = false;
  shell = installFakeShell((cmd) => {
    if (cmd !== 'vorelith_save_project') throw new Error(`unexpected command ${cmd}`);
    if (saveFails) throw { kind: 'io', message: 'Permission denied' };
    return null;
  });
});
afterEach(removeFakeShell);

function dirtyDocument(filePath: string | null) {
  store().setProject(fallbackDefaultProject(), filePath);
  store().commit('die-name', (project) => ({ ...project, projectName: 'Edited' }));
}

describe('the question before unsaved changes are replaced', () => {
  it('asks nothing over a clean document', async () => {
    store().setProject(fallbackDefaultProject(), path);
    await expect(mayDiscardChanges('open')).resolves.toBe(true);
    expect(shell.ask).not.toHaveBeenCalled();
  });

  it.each<[string, boolean | 'other', string | null, () => void, boolean, string[], boolean]>([
    ['Cancel keeps the changes', false, path, () => undefined, false, [], true],
    ["Don't Save goes on without saving", 'other', path, () => undefined, true, [], true],
    ['Save saves first and goes on', true, path, () => undefined, true, [path], false],
    [
      'Save with a failed save keeps the changes',
      true,
      path,
      () => (saveFails = true),
      false,
      [path],
      true,
    ],
    [
      'Save of a never-saved document whose Save As is cancelled keeps the changes',
      true,
      null,
      () => shell.save.mockResolvedValueOnce(null),
      false,
      [],
      true,
    ],
  ])('%s', async (_name, answer, filePath, prepare, goesOn, saved, stillDirty) => {
    dirtyDocument(filePath);
    prepare();
    shell.ask.mockResolvedValueOnce(answer);
    await expect(mayDiscardChanges('create')).resolves.toBe(goesOn);
    expect(shell.calls('vorelith_save_project').map((args) => args.path)).toEqual(saved);
    expect(store().isDirty).toBe(stillDirty);
    expect(store().project?.projectName).toBe('Edited');
  });
});
