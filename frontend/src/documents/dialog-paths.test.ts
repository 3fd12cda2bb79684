import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { fallbackDefaultProject } from '../model/default-project';
import { installFakeShell, removeFakeShell, type FakeShell } from '../shell/fake-shell';
import { useProjectStore } from '../stores/project-store';
import { chooseSavePath, openDialogStartPath, saveDialogStartPath } from './dialog-paths';
import { addRecentFile, getLastFolder, lastFolderKey } from './recent-files';

let shell: FakeShell;

beforeEach(() => {
  localStorage.clear();
  shell = installFakeShell(() => null);
  useProjectStore.getState().setProject(fallbackDefaultProject());
});
afterEach(removeFakeShell);

describe('where a save or export dialog starts', () => {
  it.each([
    [
      'a saved project: its file folder',
      '/work/chips/a.vorelith.json',
      null,
      'a.csv',
      '/work/chips/a.csv',
    ],
    [
      'a saved project, no name: its folder',
      '/work/chips/a.vorelith.json',
      null,
      undefined,
      '/work/chips/',
    ],
    [
      'the project folder wins over the last one',
      '/work/chips/a.vorelith.json',
      '/tmp/',
      'a.csv',
      '/work/chips/a.csv',
    ],
    [
      'a Windows path keeps its separator',
      'C:\\chips\\a.vorelith.json',
      null,
      'a.csv',
      'C:\\chips\\a.csv',
    ],
    [
      'never saved: the folder last saved or exported to',
      null,
      '/work/out/',
      'a.ecxml',
      '/work/out/a.ecxml',
    ],
    ['never saved, no name: the last folder', null, '/work/out/', undefined, '/work/out/'],
    ['never saved, nothing stored: the bare name', null, null, 'a.png', 'a.png'],
    ['never saved, nothing stored, no name: nothing', null, null, undefined, undefined],
  ])('%s', (_name, filePath, lastFolder, name, expected) => {
    useProjectStore.getState().setFilePath(filePath);
    if (lastFolder !== null) localStorage.setItem(lastFolderKey, lastFolder);
    expect(saveDialogStartPath(name)).toBe(expected);
  });

  it('remembers the folder chosen, not a cancelled dialog', async () => {
    shell.save.mockResolvedValueOnce('/work/out/chip.csv').mockResolvedValueOnce(null);
    const filters = [{ name: 'CSV', extensions: ['csv'] }];
    await expect(chooseSavePath({ name: 'chip.csv', filters })).resolves.toBe('/work/out/chip.csv');
    expect(shell.save).toHaveBeenLastCalledWith({ defaultPath: 'chip.csv', filters });
    expect(getLastFolder()).toBe('/work/out/');

    await expect(chooseSavePath({ name: 'chip.ecxml', filters })).resolves.toBeNull();
    expect(shell.save).toHaveBeenLastCalledWith({ defaultPath: '/work/out/chip.ecxml', filters });
    expect(getLastFolder()).toBe('/work/out/');
  });
});

describe('where the Open dialog starts', () => {
  it('is the folder of the most recent project, or left to the shell without one', () => {
    expect(openDialogStartPath()).toBeUndefined();
    addRecentFile('/work/old/b.vorelith.json');
    addRecentFile('/work/chips/a.vorelith.json');
    expect(openDialogStartPath()).toBe('/work/chips/');
  });
});
