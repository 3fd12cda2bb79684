import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { addRecentFile, lastFolderKey } from '../documents/recent-files';
import { fallbackDefaultProject } from '../model/default-project';
import { installFakeShell, removeFakeShell, type FakeShell } from '../shell/fake-shell';
import { useProjectStore } from '../stores/project-store';
import { runCommand } from '../runner/run-command';
// Registers the entries that the runner runs by id.
import './registry';

vi.mock('sonner', () => ({ toast: { error: vi.fn(), success: vi.fn() } }));

const projectFilter = { name: 'Vorelith Project', extensions: ['vorelith.json'] };
let shell: FakeShell;

beforeEach(() => {
  localStorage.clear();
  shell = installFakeShell(() => null);
  useProjectStore.getState().setProject(fallbackDefaultProject());
});
afterEach(removeFakeShell);

describe('the file dialogs of the File menu', () => {
  it.each([
    ['a saved project: its folder', '/work/chips/a.vorelith.json', null, '/work/chips/'],
    ['never saved: the folder last saved to', null, '/work/out/', '/work/out/'],
    ['never saved, nothing stored: left to the shell', null, null, undefined],
  ])('Save As starts in %s, proposing no name', async (_name, filePath, lastFolder, expected) => {
    useProjectStore.getState().setFilePath(filePath);
    if (lastFolder !== null) localStorage.setItem(lastFolderKey, lastFolder);
    await runCommand('file.saveAs');
    expect(shell.save).toHaveBeenCalledWith({ defaultPath: expected, filters: [projectFilter] });
  });

  it('Open starts in the folder of the most recent project', async () => {
    await runCommand('file.open');
    addRecentFile('/work/chips/a.vorelith.json');
    await runCommand('file.open');
    expect(shell.open.mock.calls.map(([options]) => options)).toEqual([
      { defaultPath: undefined, filters: [projectFilter] },
      { defaultPath: '/work/chips/', filters: [projectFilter] },
    ]);
  });
});
